/*
 * Turns anchors, pivot and sizes into a rectangle and answers where it lies on screen. Pin and
 * Stretch only set those inputs, and SetLayoutResult stores what a layout made of them.
 * ScreenRect, OnScreenPart and OnScreen read the stored result, so a changed anchor shows there
 * only after the next layout.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

// A centred 100x40 element (anchors and pivot 0.5, no offset) in a 200x100 parent at the origin
// has its pivot point at (100, 50) and its corner at (50, 30).
UiRect RectTransform::Place(const UiRect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                            Vec2 sizeDelta) {
    const Vec2 boxMin = parent.Min() + anchorMin * parent.Size();
    const Vec2 boxMax = parent.Min() + anchorMax * parent.Size();
    const Vec2 size = (boxMax - boxMin) + sizeDelta;
    const Vec2 pivotPoint = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
    const Vec2 min = pivotPoint - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint) {
    return rect.ScreenRect().Contains(screenPoint);
}

void RectTransform::Pin(Vec2 point, Vec2 size, Vec2 offset) {
    m_anchorMin = m_anchorMax = m_pivot = point;
    m_sizeDelta = size;
    m_anchoredPosition = offset;
}

// The offset makes up for the centred pivot when margins differ: left 10 and right 30 in a 200
// wide parent give size 160 and offset -10, so the element runs from 10 to 170.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    m_anchorMin = Vec2(0.0f);
    m_anchorMax = Vec2(1.0f);
    m_pivot = Vec2(0.5f);
    m_sizeDelta = Vec2(-(left + right), -(bottom + top));
    m_anchoredPosition = Vec2((left - right) * 0.5f, (bottom - top) * 0.5f);
}

UiRect RectTransform::ScreenRect() const {
    const Vec2 a = ToScreen(m_rect.Min()), b = ToScreen(m_rect.Max());
    // Sorting the corners keeps width and height from going negative under a negative scale.
    const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::GetWorldCorners(Vec2 corners[4]) const {
    const UiRect r = ScreenRect();
    corners[0] = r.Min();
    corners[1] = {r.x, r.y + r.h};
    corners[2] = r.Max();
    corners[3] = {r.x + r.w, r.y};
}

namespace {
UiRect Overlap(const UiRect& a, const UiRect& b) {
    const Vec2 lo = glm::max(a.Min(), b.Min()), hi = glm::min(a.Max(), b.Max());
    if (hi.x <= lo.x || hi.y <= lo.y) return {};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool SamePlace(const UiRect& a, const UiRect& b) {
    constexpr float EPSILON = 1e-3f;   // canvas units: far below a pixel
    return std::abs(a.x - b.x) < EPSILON && std::abs(a.y - b.y) < EPSILON && std::abs(a.w - b.w) < EPSILON &&
           std::abs(a.h - b.h) < EPSILON;
}
}  // namespace

UiRect RectTransform::OnScreenPart() const { return Visible() ? Overlap(ScreenRect(), m_screen) : UiRect{}; }

bool RectTransform::OnScreen() const {
    const UiRect part = OnScreenPart();
    return part.w > 0.0f && part.h > 0.0f;
}

void RectTransform::SetLayoutResult(const UiRect& rect, Vec2 offset, Vec2 scale, float alpha, bool blocks,
                                    const UiRect& screen, uint64_t frame) {
    // Only a frame's first layout moves the history on; later ones in that frame still compare
    // with the same earlier place.
    if (!m_laidOut || frame != m_frame) {
        const bool laidOutJustBefore = m_laidOut && frame == m_frame + 1;
        // Reads m_frameFirst before the next line overwrites it. After a gap the element is
        // compared with itself, so it starts out still.
        m_frameBefore = laidOutJustBefore ? m_frameFirst : rect;
        m_frameFirst = rect;
        m_frame = frame;
        m_laidOut = true;
    }
    m_sliding = !SamePlace(rect, m_frameBefore);
    m_screen = screen;
    m_rect = rect;
    m_offset = offset;
    m_scale = scale;
    m_alpha = alpha;
    m_blocksRaycasts = blocks;
    m_visible = alpha > 0.0f;
    m_stamp = s_stamp;
}
