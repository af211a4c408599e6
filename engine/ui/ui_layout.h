// UiLayout: one pass over every active canvas that places each RectTransform (anchors, layout
// groups, the squash of local scale), multiplies the canvas groups' alpha down the tree and lists
// the graphics in drawing order. Hit tests read that list backwards, so the pointer meets what is
// drawn on top. The list holds plain pointers: use it right after Run, in the same frame.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/ui/ui_rect.h"

class GameObject;
class Graphic;
class RectTransform;

class UiLayout {
public:
    struct Entry {
        Graphic* graphic;
        RectTransform* rect;
        float canvasScale;   // pixels per unit of its canvas, without the squash of local scales
    };

    void Run();
    const std::vector<Entry>& DrawOrder() const { return m_drawOrder; }
    // The top-most raycast target whose rectangle holds the point, or null (always for a point
    // off the screen).
    Graphic* Raycast(Vec2 screenPoint) const;
    const UiRect& Screen() const { return m_screen; }   // pixels, as the last layout found it

private:
    struct Frame {
        UiRect rect;
        Vec2 offset{0.0f};
        Vec2 scale{1.0f};
        float canvasScale = 1.0f;
        float alpha = 1.0f;
        bool blocks = true;
    };
    void Visit(GameObject& object, const Frame& parent, const UiRect* placed);

    std::vector<Entry> m_drawOrder;
    UiRect m_screen;
    uint64_t m_frame = 0;
};
