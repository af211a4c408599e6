/*
 * Keeps one callable for the whole program and runs it anew at each Rect or Contains call; without
 * one, Rect returns a default UiRect.
 */
#include "game/drawing/drawing_area.h"

namespace DrawingArea {
namespace {
Source& CurrentSource() {
    static Source s_source;
    return s_source;
}
}  // namespace

void SetSource(Source source) { CurrentSource() = std::move(source); }
void SetRect(const UiRect& rect) {
    SetSource([rect] { return rect; });
}
void Clear() { CurrentSource() = nullptr; }
UiRect Rect() { return CurrentSource() ? CurrentSource()() : UiRect{}; }
bool Contains(Vec2 screenPoint) { return Rect().Contains(screenPoint); }

}  // namespace DrawingArea
