// StrokeShapes: the weapons the autoplay bot draws, as a person's finger would trace them inside
// the drawing area: straight, bent and zig-zag strokes, long and short, at varied angles.
#pragma once
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/drive/automation.h"

namespace StrokeShapes {

enum class Kind { Straight, Bent, ZigZag };
constexpr int KIND_COUNT = 3;

// One stroke of this kind, every point inside the area (kept off its edges by a margin).
std::vector<Vec2> Make(Kind kind, const ScreenRect& area, RandomGenerator& random);
// A stroke of a kind and length the generator picks.
std::vector<Vec2> Any(const ScreenRect& area, RandomGenerator& random);

}  // namespace StrokeShapes
