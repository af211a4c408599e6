// DrawingLine: the line a decoration drawer (splines, pattern paths) draws into. With a template,
// a clone of it under the drawer, drawing into the clone's line renderer when it has one; without,
// a new child "LineRender" with a fresh line renderer, the style's material when it has one and
// its width curve. Points are handed over in world space and put into whatever space the line
// renderer keeps its points in.
#pragma once
#include <vector>

#include "engine/base/curve.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/scene/templates.h"

class Component;
class LineRenderer;

namespace QVGameplay {

struct LineStyle {
    TemplateBuilder lineRenderTemplate;   // optional
    MaterialPtr lineMat;                  // optional, used without a template
    Curve lineCurve;                      // width along the line, used without a template
};

// The line renderer to draw in, or null when the template's clone carries none.
LineRenderer* MakeDrawingLine(Component& drawer, const LineStyle& style);
void SetWorldPoints(LineRenderer& line, const std::vector<Vec3>& worldPoints);

}  // namespace QVGameplay
