// RectTransform: where a UI element sits inside its parent's rectangle. The anchors (fractions of
// the parent, min and max) give a reference box; the size delta grows it, the pivot is the point of
// the element that sits at the anchors' pivot point plus the anchored position. Values are canvas
// units (the canvas scaler turns them into pixels). The object's Transform local scale squashes the
// element about its pivot, for the press and pop animations; rotation is not used by the UI.
// The UI system lays every visible element out before routing the pointer and before drawing; the
// results below are those of the last layout.
//
// Drawn is not pressable. A player can press an element only while it is on the screen (some of it
// inside the canvas's screen) and still: one whose place changed since the frame before is sliding
// (a panel on its way in or out, and everything on it), drawn where the finger cannot follow. The
// comparison runs from each frame's first layout to the one of the frame before (the pointer is
// routed before the animators move anything), so a slide reads as still one or two frames after
// it stops; an element that was not laid out in the frame before has nothing to compare with and
// counts as still.
#pragma once
#include "engine/anim/animated_targets.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

class RectTransform final : public Component, public AnimatedRect {
public:
    // What animation tracks of the anchored position and size reach.
    Vec2 GetAnchoredPosition() const override { return m_anchoredPosition; }
    void SetAnchoredPosition(const Vec2& v) override { m_anchoredPosition = v; }
    Vec2 GetSizeDelta() const override { return m_sizeDelta; }
    void SetSizeDelta(const Vec2& v) override { m_sizeDelta = v; }

    // The element's rectangle inside a parent rectangle; all in the same units.
    static UiRect Place(const UiRect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                        Vec2 sizeDelta);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);

    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vec2 v) { m_anchorMin = v; }
    void SetAnchorMax(Vec2 v) { m_anchorMax = v; }
    void SetAnchors(Vec2 min, Vec2 max) { m_anchorMin = min; m_anchorMax = max; }
    void SetPivot(Vec2 v) { m_pivot = v; }
    // Anchors and pivot together at one point of the parent (0..1), with a fixed size.
    void Pin(Vec2 point, Vec2 size, Vec2 offset = Vec2(0.0f));
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);   // fill with margins
    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { m_ignoreLayout = ignore; }

    // Results of the last layout.
    const UiRect& Rect() const { return m_rect; }        // canvas units, in the canvas's own space
    UiRect ScreenRect() const;                            // pixels, origin bottom-left
    void GetWorldCorners(Vec2 corners[4]) const;          // pixels: bottom-left, top-left, top-right, bottom-right
    Vec2 ToScreen(Vec2 canvasPoint) const { return m_offset + canvasPoint * m_scale; }
    Vec2 PixelsPerUnit() const { return m_scale; }
    float EffectiveAlpha() const { return m_alpha; }      // product of the canvas groups above
    bool Visible() const { return m_visible && m_stamp == s_stamp; }   // in the last layout, alpha > 0
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    bool OnScreen() const;                                // visible, with some area inside the screen
    bool Pressable() const { return OnScreen() && !m_sliding; }   // on the screen and still
    UiRect OnScreenPart() const;                          // pixels; empty when not on the screen

    // Written by the layout pass: each pass begins a new stamp, so elements it did not reach (switched
    // off, or outside any canvas) stop being visible without being visited.
    static void BeginLayout() { ++s_stamp; }
    // screen: the canvas's whole screen in pixels; frame: the clock's frame count.
    void SetLayoutResult(const UiRect& rect, Vec2 offset, Vec2 scale, float alpha, bool blocks, const UiRect& screen,
                         uint64_t frame);

private:
    Vec2 m_anchorMin{0.5f};
    Vec2 m_anchorMax{0.5f};
    Vec2 m_pivot{0.5f};
    Vec2 m_anchoredPosition{0.0f};
    Vec2 m_sizeDelta{100.0f};
    bool m_ignoreLayout = false;

    UiRect m_rect;
    Vec2 m_offset{0.0f};
    Vec2 m_scale{1.0f};
    float m_alpha = 1.0f;
    bool m_visible = false;
    bool m_blocksRaycasts = true;
    uint64_t m_stamp = 0;
    UiRect m_screen;
    bool m_sliding = false;
    bool m_laidOut = false;         // some layout has placed it
    uint64_t m_frame = 0;           // of the last layout that placed it
    UiRect m_frameFirst;            // where the first layout of that frame placed it
    UiRect m_frameBefore;           // where the first layout of the frame before placed it
    static inline uint64_t s_stamp = 1;
};
