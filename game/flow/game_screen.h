// GameScreen: the screen shown while a level is played. In this form it is the drawing area, the
// card in the lower third where the player draws weapons; the game manager reads its rectangle
// when a level starts, and the pencil takes its strokes from inside it.
#pragma once
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/ui/screen.h"


class GameScreen final : public QVUserInterface::Screen {
public:
    void SetDrawingArea(RectTransform* area) { m_drawingArea = area; }
    RectTransform* DrawingArea() const { return m_drawingArea.Get(); }

private:
    Ref<RectTransform> m_drawingArea;
};
