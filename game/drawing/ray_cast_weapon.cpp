#include "game/drawing/ray_cast_weapon.h"

#include <limits>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/tags_layers.h"
#include "game/drawing/weapon_holder.h"
#include "game/flow/tags_and_layers.h"

namespace {

// Wider than the rounding between a swing's points and the ends of the rays made from them.
constexpr float SWING_BOX_MARGIN = 0.01f;

}  // namespace

void RayCastWeapon::Initialise(WeaponHolder& soldier) {
    auto* component = dynamic_cast<Component*>(&soldier);
    if (!component) {
        Log::Error("RayCastWeapon on \"", GetGameObject().Name(), "\": its holder is not a scene component");
        return;
    }
    m_parentSoldier = &soldier;
    m_parentSoldierComponent = component;
    SetupLayerMask();
    SetupRaycastPoints();
    m_initialised = true;
}

WeaponHolder* RayCastWeapon::Holder() const { return m_parentSoldierComponent ? m_parentSoldier : nullptr; }

void RayCastWeapon::Update() {
    if (m_initialised && Holder()) RaycastDirection();
}

void RayCastWeapon::SetupLayerMask() {
    using L = TagsAndLayers::Layers;
    const WeaponHolder* holder = Holder();
    m_rayLayerMask = holder && holder->TeamID() == WeaponHolder::FRIENDLY_ID
                         ? Layers::GetMask({L::ENEMY_WEAPON_LAYER, L::ENEMY_SOLDIER_BODY})
                         : Layers::GetMask({L::FRIENDLY_WEAPON_LAYER, L::FRIENDLY_SOLDIER_BODY});
}

void RayCastWeapon::SetupRaycastPoints() {
    if (m_colliders.empty()) {
        for (Collider* collider : GetGameObject().GetComponentsInChildren<Collider>()) m_colliders.emplace_back(collider);
    }
    const Collider* first = m_colliders.empty() ? nullptr : m_colliders.front().Get();
    if (!first) return;
    const WeaponHolder* holder = Holder();
    m_usesCompoundColliders =
        holder && holder->TeamID() == WeaponHolder::FRIENDLY_ID && first->GetShape() != Collider::Shape::Mesh;
    if (!m_usesCompoundColliders) {
        GenerateOffsetPoints(*first);
        return;
    }

    const Vec3 root = GetTransform().Position();
    if (m_raycastPointOffsets.size() < m_colliders.size()) m_raycastPointOffsets.resize(m_colliders.size());
    for (size_t i = 0; i < m_colliders.size(); ++i) {
        PointsAndOffsets& entry = m_raycastPointOffsets[i];
        if (!entry.childOffsets) entry.childOffsets.emplace();
        std::vector<Vec3>& children = *entry.childOffsets;
        const Collider* collider = i == 0 ? first : m_colliders[i].Get();
        // Only a BoxCollider has the box shape: the shape tells it without a dynamic_cast per box
        // per frame.
        if (!collider || collider->GetShape() != Collider::Shape::Box) {
            children.clear();
            continue;
        }
        const auto& box = static_cast<const BoxCollider&>(*collider);
        const Transform& boxTransform = box.GetTransform();
        // Sampled from the box's own end, back along its length. (Taking the half-size of the
        // world-aligned bounds instead would put the points off the blade whenever the box is not
        // lying along world z.)
        const Vec3 f = boxTransform.Forward();
        const float length = box.Size().z * boxTransform.LossyScale().z;
        entry.parentOffset = boxTransform.Position() + f * (length * 0.5f) - root;
        const int m = static_cast<int>(length / MIN_DIST_BETWEEN_RAYS);
        children.resize(static_cast<size_t>(std::max(m, 0)));   // keeps its capacity: no allocation frame after frame
        for (int j = 0; j < m; ++j) {
            children[static_cast<size_t>(j)] = entry.parentOffset - f * (static_cast<float>(j) * MIN_DIST_BETWEEN_RAYS);
        }
    }
}

void RayCastWeapon::GenerateOffsetPoints(const Collider& first) {
    const Bounds bounds = first.WorldBounds();
    const bool mesh = first.GetShape() == Collider::Shape::Mesh;
    const float length = mesh ? bounds.Size().y : bounds.Size().z;
    const Vec3 axis = mesh ? first.Forward() : first.Up();
    if (m_numPoints == 0) m_numPoints = static_cast<int>(length / MIN_DIST_BETWEEN_RAYS);
    m_addingPoints = static_cast<int>(m_raycastPointOffsets.size()) < m_numPoints - 1 || m_numPoints == 0;
    if (m_numPoints < 2) return;

    const Vec3 root = GetTransform().Position();
    const Vec3 rootUp = GetTransform().Up();
    const Vec3 base = first.WorldPosition() + axis * (length * 0.5f);
    for (int i = 1; i < m_numPoints; ++i) {
        const Vec3 point = base - rootUp * (static_cast<float>(i) * MIN_DIST_BETWEEN_RAYS);
        if (m_addingPoints) {
            m_raycastPointOffsets.push_back(PointsAndOffsets{point - root, std::nullopt});
        } else {
            PointsAndOffsets& entry = m_raycastPointOffsets[static_cast<size_t>(i - 1)];
            entry.parentOffset = point - root;
            entry.childOffsets.reset();
        }
    }
}

void RayCastWeapon::RaycastDirection() {
    m_raysCast = 0;
    SetupRaycastPoints();
    if (m_lastFramePositions.size() != m_raycastPointOffsets.size()) {
        m_lastFramePositions = m_raycastPointOffsets;   // the first frame: nothing to cast from yet
        return;
    }
    const Vec3 root = GetTransform().Position();
    // The points are followed all the same, so that the first rays after are this frame's swing.
    const size_t colliders = m_raycastPointOffsets.size();
    const bool cast = Holder()->StrikesCount() && MayStrike(root, 0, colliders);
    for (size_t k = 0; k < colliders; ++k) {
        // Near a foe, mostly only some of a drawn weapon's boxes swing where he is.
        if (cast && (colliders == 1 || MayStrike(root, k, k + 1))) CastSwing(root, k);
        m_lastFramePositions[k] = m_raycastPointOffsets[k];   // reuses the stored lists' room
    }
}

// The rays of one collider from last frame's points to this frame's: per sampled point when both
// frames sampled the same points, else one from the collider's own point.
template <typename Visit>
void RayCastWeapon::ForEachSwingRay(const Vec3& root, size_t k, Visit&& visit) {
    const PointsAndOffsets& current = m_raycastPointOffsets[k];
    const PointsAndOffsets& previous = m_lastFramePositions[k];
    if (current.childOffsets && previous.childOffsets && current.childOffsets->size() == previous.childOffsets->size()) {
        const std::vector<Vec3>& now = *current.childOffsets;
        const std::vector<Vec3>& before = *previous.childOffsets;
        for (size_t c = 0; c < now.size(); ++c) visit(root + before[c], now[c] - before[c]);
    } else {
        visit(root + previous.parentOffset, current.parentOffset - previous.parentOffset);
    }
}

void RayCastWeapon::CastSwing(const Vec3& root, size_t k) {
    ForEachSwingRay(root, k, [this](const Vec3& start, const Vec3& dir) { RaycastDir(start, dir); });
}

// Most frames most weapons swing where nothing of the other side is: one look at the bounds round
// the swing of colliders [first, last) answers all their rays. When it says no, none of them
// could strike, so they count as cast without a query each. It asks where the first of those rays
// would have, so the world is brought up to date at the same moments as when every ray was cast.
bool RayCastWeapon::MayStrike(const Vec3& root, size_t first, size_t last) {
    Vec3 low(std::numeric_limits<float>::infinity());
    Vec3 high(-std::numeric_limits<float>::infinity());
    int rays = 0;
    for (size_t k = first; k < last; ++k) {
        ForEachSwingRay(root, k, [&](const Vec3& start, const Vec3& dir) {
            if (!IsSwing(glm::length(dir))) return;
            ++rays;
            low = glm::min(low, glm::min(start, start + dir));
            high = glm::max(high, glm::max(start, start + dir));
        });
    }
    // No ray at all asks nothing of the world, as before the look was made.
    if (rays == 0) return false;
    if (Physics::AnyBoundsInBox(low - SWING_BOX_MARGIN, high + SWING_BOX_MARGIN, m_rayLayerMask)) return true;
    m_raysCast += rays;
    return false;
}

bool RayCastWeapon::IsSwing(float length) { return length > MIN_RAY_LENGTH; }

// A point that has not moved relative to the root casts nothing. Offsets are differences of world
// positions, so a weapon carried without turning still shows rounding noise of a few millionths
// of a unit (more, far down the stage); a move below MIN_RAY_LENGTH is that noise, not a swing,
// and is not worth a query.
void RayCastWeapon::RaycastDir(const Vec3& startPoint, const Vec3& dir) {
    const float distance = glm::length(dir);
    if (!IsSwing(distance)) return;
    ++m_raysCast;
    RaycastHit hit;
    if (Physics::Raycast(startPoint, dir, hit, distance, m_rayLayerMask)) ProcessHit(hit);
}

void RayCastWeapon::ProcessHit(const RaycastHit& hit) {
    WeaponHolder* holder = Holder();
    if (!holder || !hit.collider) return;
    const GameObject& struck = hit.GetGameObject();
    WeaponHolder* soldier = struck.GetComponentInParent<WeaponHolder>();
    if (struck.CompareTag(TagsAndLayers::Tags::SOLDIER_BODY_TAG)) {
        holder->TryDoDamage(soldier);
    } else if (struck.CompareTag(TagsAndLayers::Tags::WEAPON_TAG)) {
        holder->TryToKnockBack(soldier);
    }
}
