/*
 * Compares the target with the listed objects in turn: a cheap distance test between positions
 * comes first, then the physics penetration test on the two colliders. The first overlap ends the
 * search.
 */
#include "game/drawing/collision_helper.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

bool CollisionHelper::DoesIntersectWithOtherSpawnedObjects(const GameObject& target,
                                                           const std::vector<Ref<GameObject>>& objectsToCheck,
                                                           float distance) {
    const Collider* own = target.GetComponent<Collider>();
    if (!own) return true;
    const Transform& pose = target.GetTransform();
    const Vec3 position = pose.Position();
    const Quat rotation = pose.Rotation();
    const float reachSquared = distance * distance;

    for (const Ref<GameObject>& entry : objectsToCheck) {
        const GameObject* other = entry.Get();
        // Refs that give null are skipped, and so is the target itself, which may be in the list.
        if (!other || other == &target) continue;
        const Vec3 otherPosition = other->GetTransform().Position();
        const Vec3 offset = position - otherPosition;
        // Compares squares to spare a square root: with distance 2 the limit is 4, so objects
        // exactly 2 apart are already skipped.
        if (!(glm::dot(offset, offset) < reachSquared)) continue;
        const Collider* theirs = other->GetComponent<Collider>();
        if (!theirs) continue;
        // Mesh colliders are convex hulls here, so every shape can take part in the test.
        Vec3 direction;
        float depth = 0.0f;
        if (Physics::ComputePenetration(*own, position, rotation, *theirs, otherPosition,
                                        other->GetTransform().Rotation(), direction, depth)) {
            return true;
        }
    }
    return false;
}
