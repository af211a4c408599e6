#include "content/drawing/drawing_content.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/scene.h"
#include "game/drawing/pencil_line.h"
#include "game/drawing/stroke_feedback.h"

namespace DrawingContent {

namespace {
// The palette's ink; the lit weapon catches the sun with a slight blue sheen.
constexpr Color INK = Colors::Hex("#1E1E2A");
constexpr Color INK_SHEEN = Colors::Hex("#262A40");
}  // namespace

MaterialPtr WeaponInkMaterial() {
    static const MaterialPtr s_material = Material::Make(INK_SHEEN, true, "WeaponInk");
    return s_material;
}

// Over the UI: the finger draws on the drawing card, so the ink must not sit behind its veil.
MaterialPtr LiveStrokeMaterial() {
    static const MaterialPtr s_material = Material::MakeOverUi(INK, false, "StrokeInk");
    return s_material;
}

// 0.5 t (1 + t): slope 0.5 at the start and 1.5 at the end. With the authored
// maxDistanceForWeight of 3, a stroke just over the 0.6 minimum weighs 0.88 and a 3-unit stroke 0.
Curve WeightCurve() {
    return Curve({{0.0f, 0.0f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.5f, 1.5f}});
}

Curve StrokeWidthCurve() {
    return Curve({{0.0f, 0.6f, 4.0f, 4.0f}, {0.1f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

PhysicsMaterial WeaponPhysicsMaterial() { return PhysicsMaterial{0.5f, 0.0f}; }

GameObject* CreatePencil(Scene& scene, Transform* parent) {
    GameObject* pencil = scene.CreateGameObject(PENCIL_NAME, parent);
    auto* line = pencil->AddComponent<LineRenderer>();
    line->SetSharedMaterial(LiveStrokeMaterial());
    line->SetWidthCurve(StrokeWidthCurve());
    pencil->AddComponent<StrokeFeedback>();
    PencilLineAuthoring authoring;
    authoring.physicsMat = WeaponPhysicsMaterial();
    authoring.lineMaterial = WeaponInkMaterial();
    authoring.weightAnimCurve = WeightCurve();
    pencil->AddComponent<PencilLine>(std::move(authoring));
    return pencil;
}

}  // namespace DrawingContent
