/*
 * Computes the stacked rectangles by moving a cursor down from the inner top edge; it only returns
 * them and moves no child itself.
 */
#include "engine/ui/vertical_layout_group.h"

std::vector<UiRect> VerticalLayoutGroup::Arrange(const UiRect& parent, const std::vector<Vec2>& childSizes) const {
    const float innerWidth = parent.w - m_padding.left - m_padding.right;
    const float innerHeight = parent.h - m_padding.top - m_padding.bottom;
    float total = 0.0f;
    for (const Vec2& size : childSizes) total += size.y;
    if (!childSizes.empty()) total += m_spacing * float(childSizes.size() - 1);

    // This needs the anchors numbered row by row, three to a row: value 5 gives column 2, row 1.
    const int column = int(m_alignment) % 3, row = int(m_alignment) / 3;
    const float slack = innerHeight - total;
    // With height 100 at y 0, no padding, two children of 20 and spacing 10, slack is 50: a middle
    // row starts at 75 and the children land at y 55 and 25.
    float cursor = parent.y + parent.h - m_padding.top - (row == 1 ? slack * 0.5f : row == 2 ? slack : 0.0f);
    std::vector<UiRect> rects;
    rects.reserve(childSizes.size());
    for (const Vec2& size : childSizes) {
        const float width = m_controlWidth ? innerWidth : size.x;
        const float free = innerWidth - width;
        const float x = parent.x + m_padding.left + (column == 1 ? free * 0.5f : column == 2 ? free : 0.0f);
        rects.push_back({x, cursor - size.y, width, size.y});
        cursor -= size.y + m_spacing;
    }
    return rects;
}
