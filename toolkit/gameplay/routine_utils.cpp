/*
 * Builds tweens as coroutines that do one step per frame and then wait for the next. Moves, scales
 * and value blends share one timing loop, to which they hand a step function and a landing
 * function; the two rotations run loops of their own, with different end rules. Targets are held
 * as checked references, tested again after each wait, because the object may be destroyed in
 * between. The frame step comes from the current scheduler, so the loops work only while a
 * scheduler is running them.
 */
#include "toolkit/gameplay/routine_utils.h"

#include "engine/base/game_clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace QVGameplay {

namespace {

// The game-time step of the frame the routine is running in.
float FrameDelta() { return RoutineScheduler::Current()->Clock().DeltaTime(); }

float Ease(const Curve& curve, float f) { return curve.Empty() ? f : curve.Evaluate(f); }

// The loop every fraction tween shares. step writes one step and answers false once its target
// is gone; land runs once at the end.
Routine Tween(float duration, Curve curve, bool clamp, std::function<bool(float)> step, std::function<void()> land) {
    float delta = 0.0f;
    for (;;) {
        // The comparison is strict and comes before the time is added. With a duration of 1 and
        // frames of 0.4, steps run at 0.4, 0.8 and 1.2, and the fourth pass lands. While the frame
        // step is 0, delta stands still and the same step repeats.
        if (delta > duration) {
            land();
            co_return;
        }
        delta += FrameDelta();
        // Leaving here skips land, and with it the finished callback.
        if (!step(RoutineUtils::Fraction(delta, duration, curve, clamp))) co_return;
        co_await NextFrame();
    }
}

using Setter = void (Transform::*)(const Vec3&);

// A blend from one vector to another written into a transform through set, landing on the end.
Routine TransformTween(Transform& transform, Setter set, Vec3 from, Vec3 to, float duration, Curve curve, bool clamp,
                       RoutineUtils::Callback finished) {
    // The routine runs on after this call returns, so it keeps a checked reference to the object
    // instead of the transform reference, which could dangle.
    const Ref<GameObject> target(&transform.GetGameObject());
    // This is a plain function that returns Tween's routine. Tween takes its arguments by value,
    // so they are kept in the coroutine's own frame.
    return Tween(
        duration, std::move(curve), clamp,
        [target, set, from, to](float f) {
            if (!target) return false;
            (target->GetTransform().*set)(from + (to - from) * f);
            return true;
        },
        [target, set, to, finished]() {
            // The object can also go in the frame between the last step and the landing, so it is
            // tested again.
            if (!target) return;
            (target->GetTransform().*set)(to);
            if (finished) finished();
        });
}

// There is no target to lose here, so the step always answers true. The changed callback is called
// without a test and must not be empty; finished may be. The landing passes the exact end value to
// finished only, not to changed.
template <class Value>
Routine ValueTween(Value start, Value end, float duration, Curve curve, bool clamp,
                   std::function<void(Value)> changed, std::function<void(Value)> finished) {
    return Tween(
        duration, std::move(curve), clamp,
        [start, end, changed](float f) {
            // From 2 to 10 at a fraction of 0.25 this gives 4; a fraction above 1 goes past the
            // end.
            changed(start + (end - start) * f);
            return true;
        },
        [end, finished]() {
            if (finished) finished(end);
        });
}

Routine RotateRoutine(Ref<GameObject> target, Quat end, float speed, Curve curve, RoutineUtils::Callback finished) {
    if (!target) co_return;
    // Read when the routine first runs, not when it is built, so the turn begins from wherever the
    // object is by then.
    const Quat start = target->GetTransform().Rotation();
    float t = 0.0f;
    // The first pass adds no time, so it eases from 0. With a speed of 2 and frames of 0.2, t goes
    // 0, 0.4, 0.8, 1.2, and the fourth pass sets the end rotation exactly. The speed must be above
    // 0, or t never reaches 1 and the routine never finishes.
    for (bool first = true;; first = false) {
        if (!first) t += FrameDelta() * speed;
        if (!target) co_return;
        Transform& transform = target->GetTransform();
        if (t >= 1.0f) {
            transform.SetRotation(end);
            if (finished) finished();
            co_return;
        }
        transform.SetRotation(Rotation::Slerp(start, end, Ease(curve, t)));
        co_await NextFrame();
    }
}

// Normalised linear blend of two rotations along the shorter way round, not limited to 0..1.
Quat NLerpUnclamped(const Quat& a, Quat b, float t) {
    // A quaternion and its negative are the same rotation, so flipping the sign changes the path
    // taken but not the destination.
    if (glm::dot(a, b) < 0.0f) b = -b;
    // The blend shortens the quaternion, or stretches it when t is outside 0 to 1, so it is
    // brought back to unit length.
    return glm::normalize(a * (1.0f - t) + b * t);
}

Routine RotateOverTimeRoutine(Ref<GameObject> target, Quat end, float duration, Curve curve,
                              RoutineUtils::Callback finished, bool clamp) {
    if (!target) co_return;
    const Quat start = target->GetTransform().Rotation();
    Quat last = end;   // what the end step leaves when no step ran
    float time = 0.0f;
    for (;;) {
        if (!target) co_return;
        Transform& transform = target->GetTransform();
        // The end step writes the last blended rotation again rather than the target. With a
        // duration of 1, frames of 0.4, no curve and no clamp, the last fraction is 1.2 and that
        // overshoot stays. A duration of 0 or less ends here on the first pass with the target
        // itself.
        if (time >= duration) {
            transform.SetRotation(last);
            if (finished) finished();
            co_return;
        }
        time += FrameDelta();
        float f = Ease(curve, time / duration);
        // Limited only after the easing, unlike Fraction, so the curve here can be asked for a
        // point past 1.
        if (clamp) f = Mathf::Clamp01(f);
        last = NLerpUnclamped(start, end, f);
        transform.SetRotation(last);
        co_await NextFrame();
    }
}

}  // namespace

float RoutineUtils::Fraction(float delta, float duration, const Curve& curve, bool clamp) {
    // Written as a negated test so that a NaN duration also answers 1.
    if (!(duration > 0.0f)) return 1.0f;
    float f = delta / duration;
    // The first limit keeps the curve's input in range, turning 1.2 into 1; the second, after
    // easing, trims a curve that itself overshoots, such as one that answers 1.1 at 0.8.
    if (clamp) f = Mathf::Clamp01(f);
    f = Ease(curve, f);
    return clamp ? Mathf::Clamp01(f) : f;
}

// The callback is taken by value so that it survives the wait inside the coroutine. An empty one
// makes this a plain pause.
Routine RoutineUtils::Delay(float delayInSeconds, Callback finishedCallback) {
    co_await Seconds(delayInSeconds);
    if (finishedCallback) finishedCallback();
}

Routine RoutineUtils::DelayRealTime(float delayInSeconds, Callback finishedCallback) {
    co_await RealSeconds(delayInSeconds);
    if (finishedCallback) finishedCallback();
}

// The path starts from the origin given, not from where the transform stands. The first step
// already includes one frame's time, so the object first appears slightly past the origin.
Routine RoutineUtils::MoveTo(Transform& transform, Vec3 origin, Vec3 target, float duration, Curve curve,
                             Callback finishedCallback, bool clamp) {
    return TransformTween(transform, &Transform::SetPosition, origin, target, duration, std::move(curve), clamp,
                          std::move(finishedCallback));
}

Routine RoutineUtils::MoveToLocal(Transform& transform, Vec3 origin, Vec3 target, float duration, Curve curve,
                                  Callback finishedCallback, bool clamp) {
    return TransformTween(transform, &Transform::SetLocalPosition, origin, target, duration, std::move(curve), clamp,
                          std::move(finishedCallback));
}

Routine RoutineUtils::ScaleTo(Transform& transform, Vec3 startScale, Vec3 endScale, float duration, Curve curve,
                              Callback finishedCallback, bool clamp) {
    return TransformTween(transform, &Transform::SetLocalScale, startScale, endScale, duration, std::move(curve),
                          clamp, std::move(finishedCallback));
}

Routine RoutineUtils::Rotate(Transform& transform, Vec3 targetRot, float rotationSpeed, Curve curve,
                             Callback finishedCallback) {
    // The angles become a quaternion once, here. The turn then follows the short arc between two
    // orientations, so a target of 360 degrees does not spin the object.
    return RotateRoutine(Ref<GameObject>(&transform.GetGameObject()), Rotation::Euler(targetRot), rotationSpeed,
                         std::move(curve), std::move(finishedCallback));
}

Routine RoutineUtils::RotateOverTime(Transform& transform, Vec3 targetRot, float duration, Curve curve,
                                     Callback finishedCallback, bool clamp) {
    return RotateOverTimeRoutine(Ref<GameObject>(&transform.GetGameObject()), Rotation::Euler(targetRot), duration,
                                 std::move(curve), std::move(finishedCallback), clamp);
}

// The finished callback comes before the curve here, the reverse of LerpVector and LerpColour.
Routine RoutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                std::function<void(float)> valueChangedCallback,
                                std::function<void(float)> finishedCallback, Curve curve, bool clamp) {
    return ValueTween<float>(startValue, endValue, duration, std::move(curve), clamp, std::move(valueChangedCallback),
                             std::move(finishedCallback));
}

Routine RoutineUtils::LerpVector(Vec3 startValue, Vec3 endValue, float duration,
                                 std::function<void(Vec3)> valueChangedCallback, Curve curve,
                                 std::function<void(Vec3)> finishedCallback, bool clamp) {
    return ValueTween<Vec3>(startValue, endValue, duration, std::move(curve), clamp, std::move(valueChangedCallback),
                            std::move(finishedCallback));
}

Routine RoutineUtils::LerpColour(Colour startColour, Colour endColour, float duration,
                                 std::function<void(Colour)> valueChangedCallback, Curve curve,
                                 std::function<void(Colour)> finishedCallback, bool clamp) {
    return ValueTween<Colour>(startColour, endColour, duration, std::move(curve), clamp,
                              std::move(valueChangedCallback), std::move(finishedCallback));
}

}  // namespace QVGameplay
