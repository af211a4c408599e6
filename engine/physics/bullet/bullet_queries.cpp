// Ray casts, the box query and the penetration test, straight on Bullet. A ray reports the child
// collider of a compound that it struck, and skips children whose layer is not asked for even
// when their compound holds others that are (a soldier's body and weapon share one Bullet object).
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_state.h"
#include "engine/scene/tags_layers.h"

namespace {

constexpr float LONGEST_RAY = 1.0e5f;   // what an "unlimited" ray reaches

// Whether an object holds any collider on the layers: a ray or a box query looks no further at
// one that does not.
bool OnLayers(const btBroadphaseProxy* proxy, uint32_t mask) {
    const BodyRecord* record = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return record && (record->layers & mask) != 0;
}

struct LayerRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t mask)
        : ClosestRayResultCallback(from, to), mask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return OnLayers(proxy, mask); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const BodyRecord* record = RecordOf(result.m_collisionObject);
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        ShapeRecord* shape = record ? record->ChildAt(child) : nullptr;
        if (!shape || (Layers::MaskOf(shape->collider->GetGameObject().Layer()) & mask) == 0) {
            return m_closestHitFraction;
        }
        struck = shape;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    uint32_t mask;
    ShapeRecord* struck = nullptr;
};

// Bullet's broadphase visits every overlap whatever process() returns: once one on the layers is
// found, the rest are passed over without a look at their layers.
struct LayerBoxCallback final : btBroadphaseAabbCallback {
    explicit LayerBoxCallback(uint32_t mask) : mask(mask) {}

    bool process(const btBroadphaseProxy* proxy) override {
        found = found || OnLayers(proxy, mask);
        return !found;
    }

    uint32_t mask;
    bool found = false;
};

}  // namespace

bool BulletPhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                                 uint32_t layerMask) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || layerMask == 0) return false;
    State& s = *m_state;
    s.SyncIfMoved();
    const float reach = std::min(maxDistance, LONGEST_RAY);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / length * reach);
    LayerRayCallback callback(from, to, layerMask);
    if (s.recorder) s.recorder->Ray(from, to, layerMask);
    s.world.rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.struck) return false;
    hit.collider = callback.struck->collider;
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * reach;
    return true;
}

// The broadphase's bounds enclose every shape with its margin, and a ray strikes only on its own
// length, so a box round a ray that meets none of them is a ray that strikes nothing.
bool BulletPhysicsWorld::AnyBoundsInBox(const Vec3& min, const Vec3& max, uint32_t layerMask) {
    if (layerMask == 0) return false;
    State& s = *m_state;
    s.SyncIfMoved();
    const btVector3 lo = ToBt(min);
    const btVector3 hi = ToBt(max);
    if (s.recorder) s.recorder->Box(lo, hi, layerMask);
    LayerBoxCallback callback(layerMask);
    s.world.getBroadphase()->aabbTest(lo, hi, callback);
    return callback.found;
}

bool BulletPhysicsWorld::ComputePenetration(const Collider& a, const Vec3& positionA, const Quat& rotationA,
                                            const Collider& b, const Vec3& positionB, const Quat& rotationB,
                                            Vec3& direction, float& distance) {
    const BuiltShape shapeA = BuildShape(a, true);
    const BuiltShape shapeB = BuildShape(b, true);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector detector(shapeA.shape.get(), shapeB.shape.get(), &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ShapePose(shapeA.offset, positionA, glm::normalize(rotationA));
    input.m_transformB = ShapePose(shapeB.offset, positionB, glm::normalize(rotationB));
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    if (!result.m_hasResult || !(result.m_distance < 0.0f)) return false;
    // Bullet's normal points from b towards a: moving a along it pulls them apart.
    direction = glm::normalize(FromBt(result.m_normalOnBInWorld));
    distance = -result.m_distance;
    return true;
}
