// CollisionHelper: tells spawning code whether an object placed where it stands would overlap one
// of the objects already spawned near it, using the physics world's own penetration test.
#pragma once
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

class CollisionHelper {
public:
    // Only objects strictly nearer than distance are tested. A target without a collider cannot
    // be checked, so it counts as intersecting: the caller should not place it blindly.
    static bool DoesIntersectWithOtherSpawnedObjects(const GameObject& target,
                                                     const std::vector<Ref<GameObject>>& objectsToCheck,
                                                     float distance);
};
