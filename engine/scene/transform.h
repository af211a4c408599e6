// Transform: where a GameObject is, relative to its parent, and the hierarchy itself (children in
// sibling order). World values are derived lazily from the parent chain and cached, each on its own
// (the rotation, the matrix, its inverse, the local matrix, the scale): the physics asks rotations
// and positions of thousands of parts a frame and most of them only one of the two. Any change marks
// the subtree stale and bumps its change count, which the physics and render backends read to tell
// a gameplay teleport from their own write-back.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

class GameObject;

// Hears of every change of a transform it listens to, and of its ancestors' (which move it too).
class TransformListener {
public:
    virtual void TransformChanged() = 0;

protected:
    ~TransformListener() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *m_owner; }

    const Vec3& LocalPosition() const { return m_localPosition; }
    const Quat& LocalRotation() const { return m_localRotation; }
    const Vec3& LocalScale() const { return m_localScale; }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 Position() const { return Vec3(LocalToWorldMatrix()[3]); }
    Quat Rotation() const { return m_rotationStale ? RefreshRotation() : m_worldRotation; }
    Vec3 LossyScale() const;
    Vec3 EulerAngles() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    void SetEulerAngles(const Vec3& degrees);

    Vec3 Forward() const;
    Vec3 Up() const;
    Vec3 Right() const;

    const Mat4& LocalToWorldMatrix() const { return m_matrixStale ? RefreshMatrix() : m_localToWorld; }
    const Mat4& WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;     // rotation only
    Vec3 InverseTransformDirection(const Vec3& world) const;
    Vec3 TransformVector(const Vec3& local) const;        // rotation and scale

    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));

    Transform* Parent() const { return m_parent; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept as they are.
    // Parenting under itself or one of its descendants is refused with a logged error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    bool IsChildOf(const Transform& ancestor) const;   // true for itself too

    size_t ChildCount() const { return m_children.size(); }
    Transform* GetChild(size_t index) const { return m_children[index]; }
    const std::vector<Transform*>& Children() const { return m_children; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name, or by a path of names ("Arm/Hand"), among the descendants.
    Transform* Find(std::string_view path) const;

    uint64_t ChangeCount() const {
        if (m_marked) Unmark();
        return m_changeCount;
    }
    // Bumped by every change of any transform: lets a query skip its sync when nothing moved.
    static uint64_t GlobalChangeCount() { return s_globalChangeCount; }
    // Changed by every change below this transform that may change what its Find finds (a
    // descendant gone, come or moved among its siblings, or renamed), from 1: lets a finder keep
    // what it found while other parts of the scene come and go.
    uint32_t HierarchyChangeBelow() const { return m_hierarchyChangeBelow; }
    // A backend mirroring a few transforms of many (the physics world) listens to them instead
    // of looking at all of them for the ones that changed. It must stop before either goes.
    void AddListener(TransformListener& listener) {
        Unmark();   // it has heard nothing yet: the next change must reach it
        m_listeners.push_back(&listener);
    }
    void RemoveListener(TransformListener& listener);

private:
    friend class GameObject;
    friend class Scene;

    void MarkChanged();
    void LocalChanged();
    void Unmark() const;
    Quat RefreshRotation() const;
    const Mat4& RefreshMatrix() const;
    void DetachFromParent();
    void NoteHierarchyChange();   // of this transform's children: it and its ancestors take a new count

    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    std::vector<TransformListener*> m_listeners;

    Vec3 m_localPosition{0.0f};
    Quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 m_localScale{1.0f};

    // The world values, each made when first asked after a change (a flag per value, all raised
    // by MarkChanged); the local matrix only after a change of the local values themselves, which
    // a part moved along with its parent keeps.
    mutable Mat4 m_localMatrix{1.0f};
    mutable Mat4 m_localToWorld{1.0f};
    mutable Mat4 m_worldToLocal{1.0f};
    mutable Quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 m_lossyScale{1.0f};
    mutable bool m_localMatrixStale = true;
    mutable bool m_matrixStale = true;
    mutable bool m_inverseStale = true;
    mutable bool m_rotationStale = true;
    // The lossy scale is read without a look at the marks (see m_marked), so no mark can tell it
    // of a change: it is kept against a count of the scale and parent changes of all transforms,
    // which are rare.
    mutable uint64_t m_lossyScaleEpoch = 0;
    static inline uint64_t s_scaleEpoch = 1;
    // This transform and all below it were marked changed and their listeners told, and nobody
    // has read a change count or a world value there since: marking them again would tell nobody
    // anything new. An animated skeleton writes every bone, each write used to walk its subtree.
    mutable bool m_marked = false;
    // In the room left beside the mark, so that no transform grows: 32 bits of the count, which
    // would have to pass 2^32 changes between two looks of one finder to mislead it.
    uint32_t m_hierarchyChangeBelow = 1;
    uint64_t m_changeCount = 0;
    static inline uint64_t s_globalChangeCount = 0;
    static inline uint64_t s_hierarchyChangeCount = 1;
};
