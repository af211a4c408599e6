/*
 * Defines the soldier's clips as keyframes on the figure's named parts. Each function builds its
 * clip through Make on the first call and returns the same shared clip afterwards, so a soldier
 * costs no new keyframes and a change to a clip would show on all of them. The looping clips end
 * on the pose they began with, so they repeat without a jump.
 */
#include "content/army/soldier_animations.h"

#include "game/army/soldier_base.h"

namespace {

// Position tracks set the whole local position and do not add to it, so keys have to repeat this
// height. It must match the pivot of the built figure, or the body would jump when a clip starts.
constexpr float BODY_Y = 0.46f;   // the figure's body pivot over the hips

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. The clip is
// filled here, before it is handed out.
AnimationClipPtr Make(const char* name, float length, bool loop, void (*tracks)(AnimationClip&)) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    tracks(*clip);
    return clip;
}

}  // namespace

namespace SoldierAnimations {

AnimationClipPtr LegsIdle() {
    static const AnimationClipPtr s_clip = Make(SoldierBase::ANIM_IDLE, 1.2f, true, [](AnimationClip& c) {
        c.AddLinearTrack("LeftLeg", AnimProperty::LocalRotation, {{0.0f, {3, 0, 0, 0}}, {0.6f, {-3, 0, 0, 0}}, {1.2f, {3, 0, 0, 0}}});
        c.AddLinearTrack("RightLeg", AnimProperty::LocalRotation, {{0.0f, {-3, 0, 0, 0}}, {0.6f, {3, 0, 0, 0}}, {1.2f, {-3, 0, 0, 0}}});
        // A breath: the body sinks by 0.015 at the middle of the loop and comes back.
        c.AddLinearTrack("Body", AnimProperty::LocalPosition,
                         {{0.0f, {0, BODY_Y, 0, 0}}, {0.6f, {0, BODY_Y - 0.015f, 0, 0}}, {1.2f, {0, BODY_Y, 0, 0}}});
        c.AddLinearTrack("Body/LeftArm", AnimProperty::LocalRotation, {{0.0f, {0, 0, -6, 0}}, {0.6f, {0, 0, -9, 0}}, {1.2f, {0, 0, -6, 0}}});
    });
    return s_clip;
}

AnimationClipPtr RunLegs() {
    static const AnimationClipPtr s_clip = Make(SoldierBase::ANIM_RUN, 0.5f, true, [](AnimationClip& c) {
        c.AddLinearTrack("LeftLeg", AnimProperty::LocalRotation, {{0.0f, {35, 0, 0, 0}}, {0.25f, {-35, 0, 0, 0}}, {0.5f, {35, 0, 0, 0}}});
        c.AddLinearTrack("RightLeg", AnimProperty::LocalRotation, {{0.0f, {-35, 0, 0, 0}}, {0.25f, {35, 0, 0, 0}}, {0.5f, {-35, 0, 0, 0}}});
        // Opposite in sign to the left leg at each key, so arm and leg swing against each other as
        // in a natural run.
        c.AddLinearTrack("Body/LeftArm", AnimProperty::LocalRotation, {{0.0f, {-30, 0, 0, 0}}, {0.25f, {30, 0, 0, 0}}, {0.5f, {-30, 0, 0, 0}}});
        // Bobs twice per cycle, once for each step. The body is low at 0, 0.25 and 0.5, when the
        // legs are furthest apart, and 0.04 higher at 0.125 and 0.375, when they pass each other
        // at 0 degrees.
        c.AddLinearTrack("Body", AnimProperty::LocalPosition,
                         {{0.0f, {0, BODY_Y, 0, 0}}, {0.125f, {0, BODY_Y + 0.04f, 0, 0}}, {0.25f, {0, BODY_Y, 0, 0}},
                          {0.375f, {0, BODY_Y + 0.04f, 0, 0}}, {0.5f, {0, BODY_Y, 0, 0}}});
    });
    return s_clip;
}

// Two hops of 0.3 in one second, played once and ending in the starting pose.
AnimationClipPtr Celebration() {
    static const AnimationClipPtr s_clip = Make(SoldierBase::ANIM_CELEBRATE, 1.0f, false, [](AnimationClip& c) {
        c.AddLinearTrack("Body", AnimProperty::LocalPosition,
                         {{0.0f, {0, BODY_Y, 0, 0}}, {0.25f, {0, BODY_Y + 0.3f, 0, 0}}, {0.5f, {0, BODY_Y, 0, 0}},
                          {0.75f, {0, BODY_Y + 0.3f, 0, 0}}, {1.0f, {0, BODY_Y, 0, 0}}});
        // The legs are siblings of the body, not its children, so they need the same hop in their
        // own tracks; otherwise the body would rise off them. The x of 0.11 to either side is
        // repeated to keep each leg in its place.
        c.AddLinearTrack("LeftLeg", AnimProperty::LocalPosition,
                         {{0.0f, {-0.11f, BODY_Y, 0, 0}}, {0.25f, {-0.11f, BODY_Y + 0.3f, 0, 0}}, {0.5f, {-0.11f, BODY_Y, 0, 0}},
                          {0.75f, {-0.11f, BODY_Y + 0.3f, 0, 0}}, {1.0f, {-0.11f, BODY_Y, 0, 0}}});
        c.AddLinearTrack("RightLeg", AnimProperty::LocalPosition,
                         {{0.0f, {0.11f, BODY_Y, 0, 0}}, {0.25f, {0.11f, BODY_Y + 0.3f, 0, 0}}, {0.5f, {0.11f, BODY_Y, 0, 0}},
                          {0.75f, {0.11f, BODY_Y + 0.3f, 0, 0}}, {1.0f, {0.11f, BODY_Y, 0, 0}}});
        // The arm is up by 0.2, stays raised through both hops with a slight drift, and is down
        // again at 1.0.
        c.AddLinearTrack("Body/LeftArm", AnimProperty::LocalRotation,
                         {{0.0f, {0, 0, 0, 0}}, {0.2f, {0, 0, -160, 0}}, {0.8f, {0, 0, -150, 0}}, {1.0f, {0, 0, 0, 0}}});
    });
    return s_clip;
}

AnimationClipPtr IdleReady() {
    static const AnimationClipPtr s_clip = Make(SoldierBase::ANIM_IDLE_READY, 1.6f, true, [](AnimationClip& c) {
        c.AddLinearTrack("Body/LeftArm", AnimProperty::LocalRotation, {{0.0f, {-40, 0, -20, 0}}, {0.8f, {-50, 0, -25, 0}}, {1.6f, {-40, 0, -20, 0}}});
        // A braced stance, one leg forward and one back. As they open from 12 to 14 degrees, the
        // body track below sinks from 0.44 to 0.41, so the soldier seems to crouch into it.
        c.AddLinearTrack("LeftLeg", AnimProperty::LocalRotation, {{0.0f, {-12, 0, -6, 0}}, {0.8f, {-14, 0, -6, 0}}, {1.6f, {-12, 0, -6, 0}}});
        c.AddLinearTrack("RightLeg", AnimProperty::LocalRotation, {{0.0f, {12, 0, 6, 0}}, {0.8f, {14, 0, 6, 0}}, {1.6f, {12, 0, 6, 0}}});
        c.AddLinearTrack("Body", AnimProperty::LocalPosition,
                         {{0.0f, {0, BODY_Y - 0.02f, 0, 0}}, {0.8f, {0, BODY_Y - 0.05f, 0, 0}}, {1.6f, {0, BODY_Y - 0.02f, 0, 0}}});
    });
    return s_clip;
}

}  // namespace SoldierAnimations
