// RayCastWeapon: finds the blows of a swung weapon. A swing moves the blade far between frames and
// contacts alone would miss most blows, so every frame the weapon samples points along its
// colliders and casts a ray from where each point was in the previous frame to where it is now.
// Offsets are kept relative to the weapon root, so the rays follow the swing about the holder and
// the holder's own walk adds nothing. A ray that strikes an opposing "Body" makes the holder try
// to damage its soldier; one that strikes an opposing "Weapon" makes it try to knock its soldier
// back. The rays see only the other side's body and weapon layers.
//
// A drawn friendly weapon of boxes (one per stroke segment) is sampled per box, every 0.1 from
// the box's end (compound sampling); every other weapon is sampled along one axis of its first
// collider (single-collider sampling). Nothing happens until Initialise; the first frame after it
// only records where the points are.
#pragma once
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class Collider;
class WeaponHolder;

class RayCastWeapon final : public Component {
public:
    static constexpr float MIN_DIST_BETWEEN_RAYS = 0.1f;
    static constexpr float MIN_RAY_LENGTH = 1e-4f;   // shorter moves are rounding, not a swing

    struct PointsAndOffsets {
        Vec3 parentOffset{0.0f};                     // from the root's world position, world axes
        std::optional<std::vector<Vec3>> childOffsets;   // compound sampling only
    };

    // The holder must be a component (the soldier); the weapon stops when it is destroyed.
    void Initialise(WeaponHolder& soldier);
    void Update() override;

    void SetupLayerMask();
    void SetupRaycastPoints();
    void GenerateOffsetPoints(const Collider& first);
    void RaycastDirection();
    void CastSwing(const Vec3& root, size_t k);
    void RaycastDir(const Vec3& startPoint, const Vec3& dir);
    void ProcessHit(const RaycastHit& hit);

    bool Initialised() const { return m_initialised; }
    bool UsesCompoundColliders() const { return m_usesCompoundColliders; }
    uint32_t RayLayerMask() const { return m_rayLayerMask; }
    const std::vector<PointsAndOffsets>& RaycastPointOffsets() const { return m_raycastPointOffsets; }
    // The rays of last frame's swing, also those answered all at once because nothing they
    // could strike was near.
    int RaysCastLastFrame() const { return m_raysCast; }

private:
    WeaponHolder* Holder() const;
    template <typename Visit>
    void ForEachSwingRay(const Vec3& root, size_t k, Visit&& visit);
    bool MayStrike(const Vec3& root, size_t first, size_t last);
    static bool IsSwing(float length);

    WeaponHolder* m_parentSoldier = nullptr;
    Ref<Component> m_parentSoldierComponent;   // tells whether m_parentSoldier still exists
    bool m_usesCompoundColliders = false;
    bool m_initialised = false;
    std::vector<PointsAndOffsets> m_raycastPointOffsets;
    std::vector<PointsAndOffsets> m_lastFramePositions;
    uint32_t m_rayLayerMask = 0;
    std::vector<Ref<Collider>> m_colliders;
    bool m_addingPoints = false;
    int m_numPoints = 0;
    int m_raysCast = 0;
};
