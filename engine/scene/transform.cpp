/*
 * Holds the local position, rotation and scale as the true values and works out world values from
 * them through the parent. A setter writes the local fields, converting from world space first
 * where needed, then LocalChanged raises the stale flags down the subtree and the Refresh methods
 * lower them one at a time. Refreshing a value also clears the marks up the chain, so that the
 * next write is passed on again. SetParent keeps the parent links, the child lists and the scene's
 * root list in step.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/scene/scene.h"

void Transform::MarkChanged() {
    ++s_globalChangeCount;
    // The global count rises even for a marked transform, but the walk ends here, because a mark
    // means the whole subtree is marked too. A bone written twice with no read in between walks
    // its children once.
    if (m_marked) return;
    m_matrixStale = true;
    m_inverseStale = true;
    m_rotationStale = true;
    ++m_changeCount;
    for (TransformListener* listener : m_listeners) listener->TransformChanged();
    for (Transform* child : m_children) child->MarkChanged();
    m_marked = true;
}

void Transform::LocalChanged() {
    m_localMatrixStale = true;
    MarkChanged();
}

// A look at this transform: it and its ancestors (whose marks cover it) are marked anew next time.
void Transform::Unmark() const {
    // A marked transform has only marked descendants, so nothing above the first unmarked ancestor
    // can be marked and the climb may end there. An ancestor left marked would return early from
    // its next MarkChanged, and this transform would keep an outdated world value.
    for (const Transform* t = this; t && t->m_marked; t = t->m_parent) t->m_marked = false;
}

void Transform::RemoveListener(TransformListener& listener) {
    std::erase(m_listeners, &listener);
}

namespace {

// translate(p) * mat4_cast(q) * scale(s) written out: the same floats as glm's two general
// products, down to the sign of every zero (the products' ones and zeros only ever add signed
// zeros to a value; where a value is zero, its sign is the one those sums give), for a fraction
// of the work. Positions are written back every step for every moving body and its parts, so
// this runs some thousands of times a frame; battles replay bit for bit on the old and the new.
Mat4 LocalMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    const Vec3 t = position + 0.0f;   // the translation's sums turn a -0 into +0
    float rotated[3][3];
    for (int j = 0; j < 3; ++j) {
        // The full product adds a zero element to three more signed zeros, one of them with the
        // sign of t[i], and a sum of zeros is -0 only if every term is. One positive sign in the
        // column, or a t[i] that is not negative, therefore gives +0.
        const bool allNegative = std::signbit(r[j][0]) && std::signbit(r[j][1]) && std::signbit(r[j][2]);
        for (int i = 0; i < 3; ++i) {
            rotated[j][i] = r[j][i] != 0.0f ? r[j][i] : (allNegative && std::signbit(t[i]) ? -0.0f : 0.0f);
        }
    }
    Mat4 m;
    for (int j = 0; j < 3; ++j) {
        const bool negativeScale = std::signbit(scale[j]);
        for (int i = 0; i < 3; ++i) {
            float v = rotated[j][i] * scale[j];
            if (v == 0.0f) {
                // The same rule for the scale product: a term is -0 when its two signs differ, and
                // all four terms must be.
                const bool negative = std::signbit(rotated[0][i]) != negativeScale &&
                                      std::signbit(rotated[1][i]) != negativeScale &&
                                      std::signbit(rotated[2][i]) != negativeScale && std::signbit(t[i]) != negativeScale;
                v = negative ? -0.0f : 0.0f;
            }
            m[j][i] = v;
        }
        m[j][3] = 0.0f * scale[j];
    }
    m[3] = glm::vec4(t, 1.0f);
    return m;
}

}  // namespace

void Transform::SetLocalPosition(const Vec3& position) {
    m_localPosition = position;
    LocalChanged();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    m_localRotation = glm::normalize(rotation);
    LocalChanged();
}

void Transform::SetLocalScale(const Vec3& scale) {
    // A new epoch makes every transform work out its lossy scale again, so writing the same bits
    // back must not raise it.
    if (std::memcmp(&scale, &m_localScale, sizeof scale) != 0) ++s_scaleEpoch;
    m_localScale = scale;
    LocalChanged();
}

Vec3 Transform::LocalEulerAngles() const { return Rotation::EulerAngles(m_localRotation); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Rotation::Euler(degrees)); }

Quat Transform::RefreshRotation() const {
    Unmark();
    m_worldRotation = m_parent ? glm::normalize(m_parent->Rotation() * m_localRotation) : m_localRotation;
    m_rotationStale = false;
    return m_worldRotation;
}

Vec3 Transform::LossyScale() const {
    // The product is taken per axis and ignores rotation: 2 under a parent of 3 gives 6. The
    // shared epoch starts at 1 and this copy at 0, so the first read computes.
    if (m_lossyScaleEpoch != s_scaleEpoch) {
        Vec3 scale = m_localScale;
        for (const Transform* t = m_parent; t; t = t->m_parent) scale *= t->m_localScale;
        m_lossyScale = scale;
        m_lossyScaleEpoch = s_scaleEpoch;
    }
    return m_lossyScale;
}

Vec3 Transform::EulerAngles() const { return Rotation::EulerAngles(Rotation()); }

void Transform::SetPosition(const Vec3& position) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(position) : position;
    LocalChanged();
}

void Transform::SetRotation(const Quat& rotation) {
    // Takes the parent's rotation out first: under a parent turned 90 degrees about Y, a world
    // turn of 120 about Y is stored as 30.
    m_localRotation = glm::normalize(m_parent ? glm::inverse(m_parent->Rotation()) * rotation : rotation);
    LocalChanged();
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(position) : position;
    m_localRotation = glm::normalize(m_parent ? glm::inverse(m_parent->Rotation()) * rotation : rotation);
    // One notice serves both values; each conversion above reads only the parent, so neither
    // depends on the other.
    LocalChanged();
}

void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(Rotation::Euler(degrees)); }

Vec3 Transform::Forward() const { return Rotation() * Vec3(0, 0, 1); }
Vec3 Transform::Up() const { return Rotation() * Vec3(0, 1, 0); }
Vec3 Transform::Right() const { return Rotation() * Vec3(1, 0, 0); }

const Mat4& Transform::RefreshMatrix() const {
    Unmark();
    if (m_localMatrixStale) {
        m_localMatrix = LocalMatrix(m_localPosition, m_localRotation, m_localScale);
        m_localMatrixStale = false;
    }
    m_localToWorld = m_parent ? m_parent->LocalToWorldMatrix() * m_localMatrix : m_localMatrix;
    m_matrixStale = false;
    return m_localToWorld;
}

const Mat4& Transform::WorldToLocalMatrix() const {
    if (m_inverseStale) {
        m_worldToLocal = glm::inverse(LocalToWorldMatrix());
        m_inverseStale = false;
    }
    return m_worldToLocal;
}

// A w of 1 brings in the translation; TransformVector passes 0 to leave it out.
Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f)); }
Vec3 Transform::TransformDirection(const Vec3& local) const { return Rotation() * local; }
Vec3 Transform::InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }
Vec3 Transform::TransformVector(const Vec3& local) const { return Vec3(LocalToWorldMatrix() * Vec4(local, 0.0f)); }

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    // A local delta is turned but not scaled: with Forward along world +X, (0, 0, 2) moves the
    // object 2 along +X whatever its scale.
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    const Quat turn = Rotation::Euler(eulerDegrees);
    // A turn multiplied on the left is about the world axes, one on the right about the object's
    // own.
    if (worldSpace) {
        SetRotation(turn * Rotation());
    } else {
        SetLocalRotation(m_localRotation * turn);
    }
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 forward = worldTarget - Position();
    // This is the squared distance. A target at the object's own position gives no direction, so
    // the rotation is kept.
    if (glm::dot(forward, forward) < Mathf::EPSILON) return;
    SetRotation(Rotation::LookRotation(forward, up));
}

// Leaves the transform in neither a child list nor the roots, so the caller must place it next, as
// SetParent does. The scale epoch rises because the ancestors that make up the lossy scale have
// changed, here and for everything below.
void Transform::DetachFromParent() {
    if (m_parent) {
        std::erase(m_parent->m_children, this);
        m_parent->NoteHierarchyChange();
    } else {
        std::erase(m_owner->GetScene().m_roots, m_owner);
    }
    m_parent = nullptr;
    ++s_scaleEpoch;
}

void Transform::NoteHierarchyChange() {
    auto count = static_cast<uint32_t>(++s_hierarchyChangeCount);
    if (count == 0) count = static_cast<uint32_t>(++s_hierarchyChangeCount);   // 0: a finder that never looked
    // A Find begun at any ancestor can reach the changed place, so the whole chain takes the new
    // count.
    for (Transform* t = this; t; t = t->m_parent) t->m_hierarchyChangeBelow = count;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // A cycle would keep the loops up the parent chain from ever ending. IsChildOf counts the
    // transform itself, so this covers self-parenting too.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("\"", m_owner->Name(), "\" cannot be parented under itself or its own descendant \"",
                   parent->GetGameObject().Name(), "\"");
        return;
    }
    if (parent && &parent->GetGameObject().GetScene() != &m_owner->GetScene()) {
        Log::Error("\"", m_owner->Name(), "\" cannot be parented under an object of another scene");
        return;
    }
    // Read while the old parent is still linked; after DetachFromParent its share of the pose
    // would be lost.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    DetachFromParent();
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
        parent->NoteHierarchyChange();
    } else {
        m_owner->GetScene().m_roots.push_back(m_owner);
    }

    if (worldPositionStays) {
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
        m_localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        m_localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation);
        // A world scale of 6 under a parent of 2 becomes 3; a zero parent axis cannot be divided
        // by, so the world value is stored as it is. No epoch step is needed for this direct
        // write: DetachFromParent has just raised it, and no lossy scale from here down has been
        // read since.
        m_localScale = Vec3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                            parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                            parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z);
        // The fields were written past the setters. When the local values are kept instead, the
        // cached local matrix still holds.
        m_localMatrixStale = true;
    }
    MarkChanged();
    // Comes last, so that the active state is worked out with the new links and pose in place.
    m_owner->RefreshActiveInHierarchy();
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

size_t Transform::SiblingIndex() const {
    if (m_parent) {
        const auto& list = m_parent->m_children;
        return static_cast<size_t>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    const auto& roots = m_owner->GetScene().m_roots;
    return static_cast<size_t>(std::find(roots.begin(), roots.end(), m_owner) - roots.begin());
}

namespace {
template <class T>
void MoveWithin(std::vector<T*>& list, T* item, size_t index) {
    // The index counts places in the list without the item: moving A to 2 in A, B, C gives B, C,
    // A, and any larger index does the same.
    std::erase(list, item);
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), item);
}
}  // namespace

void Transform::SetSiblingIndex(size_t index) {
    if (m_parent) {
        MoveWithin(m_parent->m_children, this, index);
        // Find takes the first match in sibling order, so a new order can change its answer. A
        // root has no transform above it to tell.
        m_parent->NoteHierarchyChange();
    } else {
        MoveWithin(m_owner->GetScene().m_roots, m_owner, index);
    }
}

// The cast gives the largest size_t, which MoveWithin clamps to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

// For "Arm/Hand" each direct child named Arm is searched for Hand in turn, so a first Arm without
// one does not end the search. A single name is tried on the direct children first and then
// depth-first below them, so that Hand may lie at any depth under Arm, while Arm itself must be a
// direct child.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : m_children) {
        if (child->GetGameObject().Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    if (slash == std::string_view::npos) {
        for (Transform* child : m_children) {
            if (Transform* found = child->Find(path)) return found;
        }
    }
    return nullptr;
}
