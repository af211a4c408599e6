// UiRect: an axis-aligned rectangle, x and y its bottom-left corner, y up. Canvas layout and screen
// pixels both use it. Contains is closed on the low edges and open on the high ones, so two
// rectangles that share an edge never both claim a point on it.
#pragma once
#include "engine/base/math.h"

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + w, y + h}; }
    Vec2 Size() const { return {w, h}; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};
