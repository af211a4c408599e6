// AnimationClip: a timed recording of how some things on an object and its children change:
// tracks of key-framed curves, each on one property of one target (found by its path of names
// from the animated object, "" for the object itself), and events that call a named method at a
// moment of the clip. Content authors clips in code or loads them from data; a clip is shared,
// read-only, by every animator that plays it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/curve.h"
#include "engine/base/math.h"

enum class AnimProperty {
    LocalPosition,      // x, y, z
    LocalRotation,      // Euler degrees x, y, z (applied z, x, y)
    LocalScale,         // x, y, z
    Active,             // one curve: 0.5 and above is active
    Color,              // r, g, b, a through AnimatedColor
    Alpha,              // a alone through AnimatedColor
    AnchoredPosition,   // x, y through AnimatedRect
    SizeDelta,          // x, y through AnimatedRect
};

int CurveCountOf(AnimProperty property);

struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<Curve> curves;   // CurveCountOf(property) of them

    Vec4 Sample(float time) const;   // unused components read 0

    // The last sample an animator made of this track, in pose form, and the exact time it was
    // made for: the soldiers playing one clip stand at the same moment of it more often than not
    // (three samples in four are asked again), and a sample is some curves and a rotation.
    struct Memo {
        bool valid = false;
        uint32_t timeBits = 0;
        Vec4 pose{0.0f};
    };
    mutable Memo memo;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string method;
    std::string stringParameter;
};

// One key of several components at once, for the common case of straight-line key frames.
struct AnimKey {
    float time;
    Vec4 value;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop) : m_name(std::move(name)), m_length(length), m_loop(loop) {}

    const std::string& Name() const { return m_name; }
    float Length() const { return m_length; }
    bool Loop() const { return m_loop; }
    const std::vector<AnimationTrack>& Tracks() const { return m_tracks; }
    const std::vector<AnimationEvent>& Events() const { return m_events; }   // sorted by time

    // A track with the wrong number of curves is refused with a logged error naming the clip.
    AnimationClip& AddTrack(std::string path, AnimProperty property, std::vector<Curve> curves);
    // Straight lines between the keys (held before the first and after the last).
    AnimationClip& AddLinearTrack(std::string path, AnimProperty property, const std::vector<AnimKey>& keys);
    AnimationClip& AddEvent(float time, std::string method, std::string stringParameter = "");

private:
    std::string m_name;
    float m_length;
    bool m_loop;
    std::vector<AnimationTrack> m_tracks;
    std::vector<AnimationEvent> m_events;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;
