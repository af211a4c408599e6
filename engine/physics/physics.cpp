/*
 * Forwards gameplay's physics queries to the current world and keeps the layer collision matrix.
 * The matrix and counters are file-level state, so they work without a world and outlast any one
 * of them. Queries made with no world return false or zero.
 */
#include "engine/physics/physics.h"

#include <array>

#include "engine/base/log.h"
#include "engine/physics/physics_world.h"

namespace {

// One mask per layer, where a set bit means the two layers touch. All bits start set.
std::array<uint32_t, Layers::COUNT> s_masks = [] {
    std::array<uint32_t, Layers::COUNT> masks{};
    masks.fill(Layers::ALL);
    return masks;
}();

PhysicsWorld* WorldOrComplain() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Static, so the error is logged once per run, however many queries fail.
    static bool s_complained = false;
    if (!world && !s_complained) {
        s_complained = true;
        Log::Error("a physics query was made with no physics world running; it reports nothing");
    }
    return world;
}

uint64_t s_matrixChanges = 0;

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::COUNT; }

}  // namespace

namespace Physics {

namespace {
uint64_t s_raycasts = 0;
}  // namespace

uint64_t RaycastCount() { return s_raycasts; }

bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    // Counted before the world is looked up, so rays cast with no world count too.
    ++s_raycasts;
    PhysicsWorld* world = WorldOrComplain();
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask) {
    RaycastHit hit;
    // Goes through the overload above, which does the counting.
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool AnyBoundsInBox(const Vec3& min, const Vec3& max, uint32_t layerMask) {
    PhysicsWorld* world = WorldOrComplain();
    return world && world->AnyBoundsInBox(min, max, layerMask);
}

bool ComputePenetration(const Collider& a, const Vec3& positionA, const Quat& rotationA, const Collider& b,
                        const Vec3& positionB, const Quat& rotationB, Vec3& direction, float& distance) {
    // Cleared first so the caller never reads stale values when there is no world.
    direction = Vec3(0.0f);
    distance = 0.0f;
    PhysicsWorld* world = WorldOrComplain();
    return world && world->ComputePenetration(a, positionA, rotationA, b, positionB, rotationB, direction, distance);
}

Vec3 Gravity() {
    PhysicsWorld* world = WorldOrComplain();
    return world ? world->Gravity() : Vec3(0.0f);
}

void SetGravity(const Vec3& gravity) {
    if (PhysicsWorld* world = WorldOrComplain()) world->SetGravity(gravity);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("IgnoreLayerCollision: layers ", layerA, " and ", layerB, " must both be within 0-31");
        return;
    }
    // Rises even if the pair was already in the requested state; rejected layers leave it alone.
    ++s_matrixChanges;
    if (ignore) {
        // Both masks change to keep the matrix symmetric: ignoring 3 and 5 clears layer 5 in
        // s_masks[3] and layer 3 in s_masks[5].
        s_masks[layerA] &= ~Layers::MaskOf(layerB);
        s_masks[layerB] &= ~Layers::MaskOf(layerA);
    } else {
        s_masks[layerA] |= Layers::MaskOf(layerB);
        s_masks[layerB] |= Layers::MaskOf(layerA);
    }
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    // An invalid layer reads as not ignored here, yet CollisionMask gives it 0, touching nothing.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (s_masks[layerA] & Layers::MaskOf(layerB)) == 0;
}

uint32_t CollisionMask(int layer) { return ValidLayer(layer) ? s_masks[layer] : 0u; }

void ResetLayerCollisions() {
    s_masks.fill(Layers::ALL);
    ++s_matrixChanges;
}

uint64_t LayerCollisionChangeCount() { return s_matrixChanges; }

}  // namespace Physics
