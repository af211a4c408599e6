// VerticalLayoutGroup: stacks its active children from the top of its rectangle, inside a padding,
// with a fixed spacing between them. Each child keeps its own height (its size delta); its width is
// its own or, with control of child width, the inner width. The child alignment places the stack
// vertically when it is shorter than the inner height, and each child horizontally. A child whose
// RectTransform ignores layout is placed by its anchors as usual.
#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class VerticalLayoutGroup final : public Component {
public:
    const UiPadding& Padding() const { return m_padding; }
    void SetPadding(const UiPadding& padding) { m_padding = padding; }
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    TextAnchor ChildAlignment() const { return m_alignment; }
    void SetChildAlignment(TextAnchor alignment) { m_alignment = alignment; }
    bool ControlChildWidth() const { return m_controlWidth; }
    void SetControlChildWidth(bool control) { m_controlWidth = control; }

    // Rectangles for children of these sizes inside this parent rectangle, top first.
    std::vector<UiRect> Arrange(const UiRect& parent, const std::vector<Vec2>& childSizes) const;

private:
    UiPadding m_padding;
    float m_spacing = 0.0f;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_controlWidth = false;
};
