/*
 * Moves animated values between scene objects and the Vec4 form that poses store, and blends them
 * in that form. Components are packed from x on, and a rotation is a quaternion. FromTrack brings
 * sampled Euler degrees into this form, and it has to run before a value reaches Blend or Write,
 * which expect it.
 */
#include "engine/anim/animation_pose.h"

#include "engine/anim/animated_targets.h"
#include "engine/scene/game_object.h"

namespace {
Vec4 FromQuat(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// The constructor takes w first while poses keep it last, so w moves to the front here.
Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
}  // namespace

Vec4 AnimationPose::Read(GameObject& object, AnimProperty property) {
    Transform& t = object.GetTransform();
    switch (property) {
        case AnimProperty::LocalPosition: return Vec4(t.LocalPosition(), 0.0f);
        case AnimProperty::LocalRotation: return FromQuat(t.LocalRotation());
        case AnimProperty::LocalScale: return Vec4(t.LocalScale(), 0.0f);
        // The flag fills all four components, but Write looks at x alone; the same goes for Alpha
        // below.
        case AnimProperty::Active: return Vec4(object.ActiveSelf() ? 1.0f : 0.0f);
        case AnimProperty::Color:
        case AnimProperty::Alpha: {
            const AnimatedColor* c = object.GetComponent<AnimatedColor>();
            if (!c) return Vec4(0.0f);
            const Vec4 color = c->GetAnimatedColor();
            return property == AnimProperty::Color ? color : Vec4(color.a);
        }
        case AnimProperty::AnchoredPosition:
        case AnimProperty::SizeDelta: {
            const AnimatedRect* r = object.GetComponent<AnimatedRect>();
            if (!r) return Vec4(0.0f);
            return Vec4(property == AnimProperty::AnchoredPosition ? r->GetAnchoredPosition() : r->GetSizeDelta(), 0.0f, 0.0f);
        }
    }
    return Vec4(0.0f);
}

void AnimationPose::Write(GameObject& object, AnimProperty property, const Vec4& value) {
    Transform& t = object.GetTransform();
    switch (property) {
        case AnimProperty::LocalPosition: t.SetLocalPosition(Vec3(value)); return;
        // Normalized so that rounding in sampling or blending cannot hand the transform a
        // quaternion that is off unit length.
        case AnimProperty::LocalRotation: t.SetLocalRotation(glm::normalize(ToQuat(value))); return;
        case AnimProperty::LocalScale: t.SetLocalScale(Vec3(value)); return;
        // A blend between off and on flips halfway: 0.49 is inactive, 0.5 is active.
        case AnimProperty::Active: object.SetActive(value.x >= 0.5f); return;
        case AnimProperty::Color:
        case AnimProperty::Alpha: {
            AnimatedColor* c = object.GetComponent<AnimatedColor>();
            if (!c) return;
            if (property == AnimProperty::Color) {
                c->SetAnimatedColor(value);
            } else {
                // The current colour is read back first so that only a changes; r, g and b keep
                // what they had.
                Vec4 color = c->GetAnimatedColor();
                color.a = value.x;
                c->SetAnimatedColor(color);
            }
            return;
        }
        case AnimProperty::AnchoredPosition:
        case AnimProperty::SizeDelta: {
            AnimatedRect* r = object.GetComponent<AnimatedRect>();
            if (!r) return;
            if (property == AnimProperty::AnchoredPosition) {
                r->SetAnchoredPosition(Vec2(value));
            } else {
                r->SetSizeDelta(Vec2(value));
            }
            return;
        }
    }
}

Vec4 AnimationPose::Blend(AnimProperty property, const Vec4& a, const Vec4& b, float t) {
    // The ends return a or b untouched, and t outside 0 to 1 does not extrapolate. Between them, 2
    // to 6 at t 0.25 gives 3.
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    if (property == AnimProperty::LocalRotation) return FromQuat(glm::slerp(ToQuat(a), ToQuat(b), t));
    return a + (b - a) * t;
}

Vec4 AnimationPose::FromTrack(AnimProperty property, const Vec4& sampled) {
    return property == AnimProperty::LocalRotation ? FromQuat(Rotation::Euler(Vec3(sampled))) : sampled;
}

PoseEntry* AnimationPose::Find(GameObject* object, AnimProperty property) {
    for (PoseEntry& e : m_entries) {
        // The pointer leads into the vector, so adding an entry may leave it dangling; use it
        // before the next Set or Append.
        if (e.object == object && e.property == property) return &e;
    }
    return nullptr;
}

void AnimationPose::Set(GameObject* object, AnimProperty property, const Vec4& value) {
    if (PoseEntry* e = Find(object, property)) {
        // Overwriting in place keeps one entry per object and property, and the later of two
        // values wins.
        e->value = value;
    } else {
        m_entries.push_back({object, property, value});
    }
}

void AnimationPose::WriteAll() const {
    // Written in entry order, so where a Color and an Alpha entry touch one object, the later has
    // the last word on a.
    for (const PoseEntry& e : m_entries) Write(*e.object, e.property, e.value);
}
