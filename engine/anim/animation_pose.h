// AnimationPose: the values a frame of animation writes, gathered before any is written so that
// layers and cross-fades can blend them. Each entry is one property of one object; values the
// clips do not name are read from the object as it stands, so blending toward "not animated"
// means blending toward what the object already had.
#pragma once
#include <vector>

#include "engine/anim/animation_clip.h"

class GameObject;

struct PoseEntry {
    GameObject* object;
    AnimProperty property;
    Vec4 value;
};

class AnimationPose {
public:
    static Vec4 Read(GameObject& object, AnimProperty property);
    static void Write(GameObject& object, AnimProperty property, const Vec4& value);
    // Rotations blend as quaternions (x, y, z, w), the rest component by component.
    static Vec4 Blend(AnimProperty property, const Vec4& a, const Vec4& b, float t);
    // A sampled track value in pose form (rotation tracks hold Euler degrees, poses quaternions).
    static Vec4 FromTrack(AnimProperty property, const Vec4& sampled);

    void Clear() { m_entries.clear(); }
    PoseEntry* Find(GameObject* object, AnimProperty property);
    void Set(GameObject* object, AnimProperty property, const Vec4& value);
    // For a property of an object known not to be in the pose yet: no search.
    void Append(GameObject* object, AnimProperty property, const Vec4& value) {
        m_entries.push_back({object, property, value});
    }
    const std::vector<PoseEntry>& Entries() const { return m_entries; }
    std::vector<PoseEntry>& Entries() { return m_entries; }
    void WriteAll() const;

private:
    std::vector<PoseEntry> m_entries;
};
