// RoutineUtils: ready-made tweens as routines. Each call only builds a routine; the caller starts
// it on whichever component should own it (StartRoutine), so the tween stops when that component
// is stopped or destroyed, without calling any callback.
//
// Every tween runs a first step at once and then one step per frame, in game time. The end test
// comes before the time step, so the last step runs with the fraction already past 1: with clamp it
// lands on the end value, without clamp it overshoots for one frame before the end step. A tween of
// duration 0 (or less) lands on its end value in its first step rather than dividing by zero.
// Tweens on a transform stop quietly, callback and all, once the transform's object is destroyed.
#pragma once
#include <functional>

#include "engine/base/curve.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/scene/routine.h"

class Image;
class MaterialHolder;
class SpriteRenderer;
class Transform;
struct SegmentedFigure;

namespace QVGameplay {

using Colour = Vec4;   // red, green, blue, alpha

class RoutineUtils {
public:
    using Callback = std::function<void()>;

    // An empty curve means no easing: the fraction is used as it is.
    static Routine Delay(float delayInSeconds, Callback finishedCallback);
    static Routine DelayRealTime(float delayInSeconds, Callback finishedCallback);

    static Routine MoveTo(Transform& transform, Vec3 origin, Vec3 target, float duration, Curve curve = {},
                          Callback finishedCallback = {}, bool clamp = true);
    static Routine MoveToLocal(Transform& transform, Vec3 origin, Vec3 target, float duration, Curve curve = {},
                               Callback finishedCallback = {}, bool clamp = true);
    static Routine ScaleTo(Transform& transform, Vec3 startScale, Vec3 endScale, float duration, Curve curve = {},
                           Callback finishedCallback = {}, bool clamp = true);
    // rotationSpeed is in whole turns-to-target per second: 2 reaches the target in 0.5 s.
    static Routine Rotate(Transform& transform, Vec3 targetRot, float rotationSpeed, Curve curve = {},
                          Callback finishedCallback = {});
    static Routine RotateOverTime(Transform& transform, Vec3 targetRot, float duration, Curve curve = {},
                                  Callback finishedCallback = {}, bool clamp = true);

    static Routine LerpFloat(float startValue, float endValue, float duration,
                             std::function<void(float)> valueChangedCallback,
                             std::function<void(float)> finishedCallback = {}, Curve curve = {}, bool clamp = true);
    static Routine LerpVector(Vec3 startValue, Vec3 endValue, float duration,
                              std::function<void(Vec3)> valueChangedCallback, Curve curve = {},
                              std::function<void(Vec3)> finishedCallback = {}, bool clamp = true);
    // Colours blend per channel: red, green, blue and alpha.
    static Routine LerpColour(Colour startColour, Colour endColour, float duration,
                              std::function<void(Colour)> valueChangedCallback, Curve curve = {},
                              std::function<void(Colour)> finishedCallback = {}, bool clamp = true);

    // Colour tweens on a target: each step writes the target's colour; the end step calls the
    // callback and leaves the last stepped colour (no snap). Start and end colours are read when the
    // tween is built. A tween whose UI image or sprite is destroyed stops writing and never calls back.
    static Routine LerpImageColour(Image& image, Colour startColour, Colour endColour, float duration, Curve curve = {},
                                   Callback finishedCallback = {}, bool clamp = true);
    static Routine LerpSpriteColour(SpriteRenderer& sprite, Colour startColour, Colour endColour, float duration,
                                    Curve curve = {}, Callback finishedCallback = {}, bool clamp = true);
    // The material is held by the tween, so it outlives any renderer that drops it meanwhile.
    static Routine LerpMaterialColour(MaterialPtr material, Colour startColour, Colour endColour, float duration,
                                      Curve curve = {}, Callback finishedCallback = {}, bool clamp = true);
    // Works on the renderer's own material copy, so renderers sharing its material keep their colour.
    static Routine LerpRendererColour(MaterialHolder& renderer, Colour startColour, Colour endColour, float duration,
                                      Curve curve = {}, Callback finishedCallback = {}, bool clamp = true);

    // Alpha fades keep the target's red, green and blue as they are when the tween is built. A
    // sprite has no material of its own, so its fade works on the sprite's colour.
    static Routine LerpAlpha(SpriteRenderer& sprite, float startAlpha, float endAlpha, float duration, Curve curve = {},
                             Callback finishedCallback = {}, bool clamp = true);
    static Routine LerpAlpha(Image& image, float startAlpha, float endAlpha, float duration, Curve curve = {},
                             Callback finishedCallback = {}, bool clamp = true);
    static Routine LerpAlpha(MaterialPtr material, float startAlpha, float endAlpha, float duration, Curve curve = {},
                             Callback finishedCallback = {}, bool clamp = true);
    static Routine LerpAlpha(MaterialHolder& renderer, float startAlpha, float endAlpha, float duration,
                             Curve curve = {}, Callback finishedCallback = {}, bool clamp = true);

    // Our soldiers are segmented figures rather than skinned meshes: the "skinned mesh" is the
    // figure's body, so every body-coloured part's own material moves from where it is towards
    // endMat, always clamped, each step starting from what the last one left; the last step
    // (fraction 1) lands on endMat exactly. valueChangedCallback sees the first part's material.
    // The parts keep their material copies afterwards; none is swapped for endMat.
    static Routine LerpSkinnedMeshMaterial(const SegmentedFigure& figure, Material endMat, float duration,
                                           std::function<void(const Material&)> valueChangedCallback, Curve curve = {},
                                           std::function<void(const Material&)> finishedCallback = {});

    // The blend factor of one step: delta / duration, limited to 0..1 before and after the curve
    // when clamping; 1 for a duration of 0 or less.
    static float Fraction(float delta, float duration, const Curve& curve, bool clamp);
};

}  // namespace QVGameplay
