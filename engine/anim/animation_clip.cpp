/*
 * Fills a clip with tracks and events. AddLinearTrack splits keys of several components into one
 * curve per component and ends in AddTrack, where the curve count is checked against the property,
 * so Sample can evaluate the curves without asking which property they drive. Events are put in
 * time order as they are inserted.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/base/log.h"

int CurveCountOf(AnimProperty property) {
    switch (property) {
        case AnimProperty::LocalPosition:
        case AnimProperty::LocalRotation:
        case AnimProperty::LocalScale: return 3;
        case AnimProperty::Active:
        case AnimProperty::Alpha: return 1;
        case AnimProperty::Color: return 4;
        case AnimProperty::AnchoredPosition:
        case AnimProperty::SizeDelta: return 2;
    }
    return 0;
}

Vec4 AnimationTrack::Sample(float time) const {
    Vec4 value(0.0f);
    for (size_t i = 0; i < curves.size() && i < 4; ++i) value[static_cast<int>(i)] = curves[i].Evaluate(time);
    return value;
}

AnimationClip& AnimationClip::AddTrack(std::string path, AnimProperty property, std::vector<Curve> curves) {
    if (static_cast<int>(curves.size()) != CurveCountOf(property)) {
        Log::Error("AnimationClip \"", m_name, "\": track \"", path, "\" needs ", CurveCountOf(property), " curves, got ",
                   curves.size(), "; track refused");
        return *this;
    }
    m_tracks.push_back({std::move(path), property, std::move(curves), {}});
    return *this;
}

AnimationClip& AnimationClip::AddLinearTrack(std::string path, AnimProperty property, const std::vector<AnimKey>& keys) {
    std::vector<AnimKey> sorted = keys;
    // Keys may come in any order; the stable sort leaves keys of equal time as they were given.
    std::stable_sort(sorted.begin(), sorted.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    std::vector<Curve> curves(static_cast<size_t>(CurveCountOf(property)));
    for (size_t c = 0; c < curves.size(); ++c) {
        const int axis = static_cast<int>(c);
        for (size_t k = 0; k < sorted.size(); ++k) {
            auto slope = [&](size_t a, size_t b) {
                const float dt = sorted[b].time - sorted[a].time;
                // Two keys at one time have no slope between them, so 0 stands in for a division
                // by zero. With keys (0, 0), (0.5, 1), (1, 0) the middle key gets 2 going in and
                // -2 going out.
                return dt > 0.0f ? (sorted[b].value[axis] - sorted[a].value[axis]) / dt : 0.0f;
            };
            const float in = k > 0 ? slope(k - 1, k) : 0.0f;
            const float out = k + 1 < sorted.size() ? slope(k, k + 1) : 0.0f;
            curves[c].AddKey({sorted[k].time, sorted[k].value[axis], in, out});
        }
    }
    return AddTrack(std::move(path), property, std::move(curves));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string method, std::string stringParameter) {
    AnimationEvent event{time, std::move(method), std::move(stringParameter)};
    // upper_bound lands after events already at this time, so ties stay in the order they were
    // added.
    auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    m_events.insert(at, std::move(event));
    return *this;
}
