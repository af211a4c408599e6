/*
 * Gives a drawer its line renderer, then fills it. MakeDrawingLine picks the renderer's origin and
 * may return null, so a caller tests the result before passing it by reference to SetWorldPoints.
 */
#include "toolkit/gameplay/drawing_line.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/scene.h"

namespace QVGameplay {

LineRenderer* MakeDrawingLine(Component& drawer, const LineStyle& style) {
    Scene& scene = drawer.GetGameObject().GetScene();
    // The clone keeps its own material and width; the style's are applied only to a fresh child.
    if (style.lineRenderTemplate) {
        GameObject* clone = scene.Instantiate(style.lineRenderTemplate, &drawer.GetTransform());
        return clone ? clone->GetComponent<LineRenderer>() : nullptr;
    }
    GameObject* child = scene.CreateGameObject("LineRender", &drawer.GetTransform());
    LineRenderer* line = child->AddComponent<LineRenderer>();
    if (style.lineMat) line->SetSharedMaterial(style.lineMat);
    line->SetWidthCurve(style.lineCurve);
    return line;
}

void SetWorldPoints(LineRenderer& line, const std::vector<Vec3>& worldPoints) {
    if (line.UseWorldSpace()) {
        line.SetPositions(worldPoints);
        return;
    }
    std::vector<Vec3> local;
    local.reserve(worldPoints.size());
    // The line's transform as it stands at this call is used: with the line at (10, 0, 0),
    // unturned and unscaled, world (12, 0, 0) is stored as (2, 0, 0).
    for (const Vec3& p : worldPoints) local.push_back(line.GetTransform().InverseTransformPoint(p));
    line.SetPositions(std::move(local));
}

}  // namespace QVGameplay
