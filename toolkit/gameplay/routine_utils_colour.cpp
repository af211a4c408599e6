// The colour, alpha and material tweens of RoutineUtils: each is LerpColour (or, for a figure's
// material, LerpFloat) with a step that writes the blended value into its target.
#include <vector>

#include "engine/render/material_holder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/segmented_figure.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "toolkit/gameplay/routine_utils.h"

namespace QVGameplay {

namespace {

// A colour tween whose steps go through write; the callback runs at the end while alive() holds.
template <class Write, class Alive>
Routine ColourTween(Colour start, Colour end, float duration, Curve curve, RoutineUtils::Callback finished, bool clamp,
                    Write write, Alive alive) {
    // Both callbacks test alive() at the moment they run, not once at the start. A target that
    // goes away halfway therefore gets no further writes and its finished callback is dropped,
    // though nothing here stops the tween itself. The final colour handed to the end step is
    // ignored because the caller's callback takes no argument.
    return RoutineUtils::LerpColour(
        start, end, duration, [write, alive](Colour c) { if (alive()) write(c); }, std::move(curve),
        [finished, alive](Colour) { if (finished && alive()) finished(); }, clamp);
}

template <class Target>
Routine ComponentColourTween(Target& target, Colour start, Colour end, float duration, Curve curve,
                             RoutineUtils::Callback finished, bool clamp) {
    // The lambdas outlive this call, so they hold a Ref by value and not the reference parameter,
    // which would dangle once the component is destroyed. The null test before each write is what
    // makes ref->SetColor possible at all.
    const Ref<Target> ref(&target);
    return ColourTween(
        start, end, duration, std::move(curve), std::move(finished), clamp, [ref](Colour c) { ref->SetColor(c); },
        [ref] { return ref != nullptr; });
}

// The renderer's own copy of its material, shared with the tween.
MaterialPtr OwnMaterial(MaterialHolder& renderer) {
    // Called for its effect, with the result dropped: it must come before SharedMaterial so that
    // the pointer returned is this renderer's own copy. Without it the tween would recolour
    // whatever else uses the shared material.
    renderer.GetMaterial();
    return renderer.SharedMaterial();
}

// One step of a material towards another: colours blend; being lit cannot, so it changes on arrival.
void BlendTowards(Material& material, const Material& end, float f) {
    // The blend starts from the colour the material has now, not from a remembered start, so steps
    // build on each other: with f at 0.25, 0.5 and 1, a channel going from 0 to 1 passes through
    // 0.25 and 0.625 before it lands on 1.
    material.color = material.color + (end.color - material.color) * f;
    if (f >= 1.0f) material.lit = end.lit;
}

}  // namespace

Routine RoutineUtils::LerpImageColour(Image& image, Colour startColour, Colour endColour, float duration, Curve curve,
                                      Callback finishedCallback, bool clamp) {
    return ComponentColourTween(image, startColour, endColour, duration, std::move(curve), std::move(finishedCallback),
                                clamp);
}

Routine RoutineUtils::LerpSpriteColour(SpriteRenderer& sprite, Colour startColour, Colour endColour, float duration,
                                       Curve curve, Callback finishedCallback, bool clamp) {
    return ComponentColourTween(sprite, startColour, endColour, duration, std::move(curve),
                                std::move(finishedCallback), clamp);
}

Routine RoutineUtils::LerpMaterialColour(MaterialPtr material, Colour startColour, Colour endColour, float duration,
                                         Curve curve, Callback finishedCallback, bool clamp) {
    // The captured pointer shares ownership of the material, so there is nothing to outlive and
    // alive is simply true. The pointer is used unchecked in each step and must not be null.
    return ColourTween(
        startColour, endColour, duration, std::move(curve), std::move(finishedCallback), clamp,
        [material](Colour c) { material->color = c; }, [] { return true; });
}

Routine RoutineUtils::LerpRendererColour(MaterialHolder& renderer, Colour startColour, Colour endColour, float duration,
                                         Curve curve, Callback finishedCallback, bool clamp) {
    // The material is fetched once, here. From then on the tween knows only that material, so it
    // goes on writing and still calls back after the renderer is gone, unlike the image and sprite
    // tweens.
    return LerpMaterialColour(OwnMaterial(renderer), startColour, endColour, duration, std::move(curve),
                              std::move(finishedCallback), clamp);
}

Routine RoutineUtils::LerpAlpha(SpriteRenderer& sprite, float startAlpha, float endAlpha, float duration, Curve curve,
                                Callback finishedCallback, bool clamp) {
    // The colour is read once, at the call. Each step writes all the channels, so a change made to
    // red, green or blue while the fade runs is overwritten by the values read here.
    const Colour now = sprite.GetColor();
    return LerpSpriteColour(sprite, Colors::WithAlpha(now, startAlpha), Colors::WithAlpha(now, endAlpha), duration,
                            std::move(curve), std::move(finishedCallback), clamp);
}

Routine RoutineUtils::LerpAlpha(Image& image, float startAlpha, float endAlpha, float duration, Curve curve,
                                Callback finishedCallback, bool clamp) {
    // As for sprites, the fade keeps the red, green and blue the image has at this moment.
    const Colour now = image.Color();
    return LerpImageColour(image, Colors::WithAlpha(now, startAlpha), Colors::WithAlpha(now, endAlpha), duration,
                           std::move(curve), std::move(finishedCallback), clamp);
}

Routine RoutineUtils::LerpAlpha(MaterialPtr material, float startAlpha, float endAlpha, float duration, Curve curve,
                                Callback finishedCallback, bool clamp) {
    // Read before the pointer is moved away in the call below; material must not be null.
    const Colour now = material->color;
    return LerpMaterialColour(std::move(material), Colors::WithAlpha(now, startAlpha), Colors::WithAlpha(now, endAlpha),
                              duration, std::move(curve), std::move(finishedCallback), clamp);
}

Routine RoutineUtils::LerpAlpha(MaterialHolder& renderer, float startAlpha, float endAlpha, float duration, Curve curve,
                                Callback finishedCallback, bool clamp) {
    // Resolves to the MaterialPtr overload, so the starting colour is read from the renderer's own
    // copy.
    return LerpAlpha(OwnMaterial(renderer), startAlpha, endAlpha, duration, std::move(curve),
                     std::move(finishedCallback), clamp);
}

Routine RoutineUtils::LerpSkinnedMeshMaterial(const SegmentedFigure& figure, Material endMat, float duration,
                                              std::function<void(const Material&)> valueChangedCallback, Curve curve,
                                              std::function<void(const Material&)> finishedCallback) {
    std::vector<MaterialPtr> parts;
    // The materials are gathered up front and the renderers are not kept, so the tween does not
    // depend on the figure once started. Each entry of bodyRenderers is dereferenced unchecked and
    // must not be null.
    for (MeshRenderer* renderer : figure.bodyRenderers) parts.push_back(OwnMaterial(*renderer));
    return LerpFloat(
        0.0f, 1.0f, duration,
        [parts, endMat, changed = std::move(valueChangedCallback)](float f) {
            for (const MaterialPtr& part : parts) BlendTowards(*part, endMat, f);
            // The first part stands for the whole figure when reporting progress. A figure with no
            // renderers reports none, but its finished callback still runs.
            if (changed && !parts.empty()) changed(*parts.front());
        },
        [endMat, finished = std::move(finishedCallback)](float) {
            // Hands over the requested end material itself, not one of the parts' materials.
            if (finished) finished(endMat);
        },
        std::move(curve), true);
}

}  // namespace QVGameplay
