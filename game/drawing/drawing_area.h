// DrawingArea: where on the screen strokes may be drawn, as the pencil asks for it. The owner of
// the game screen points it at the drawing area once, for example
//     DrawingArea::SetSource([] { return GameManager::Instance()->DrawingAreaRect()->ScreenRect(); });
// and the pencil reads it afresh at every sample, so an area that slides in or out is followed as
// it moves. Tests set a fixed rectangle. Rectangles are screen pixels, origin bottom-left. Until a
// source is set the area is empty: no point of the screen is inside it.
#pragma once
#include <functional>

#include "engine/base/math.h"
#include "engine/ui/ui_rect.h"

namespace DrawingArea {

using Source = std::function<UiRect()>;

void SetSource(Source source);
void SetRect(const UiRect& rect);   // a fixed rectangle
void Clear();                       // back to the empty area
UiRect Rect();
bool Contains(Vec2 screenPoint);

}  // namespace DrawingArea
