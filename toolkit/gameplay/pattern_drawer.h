// PatternDrawer: shows the straight path of each position movement on its object, once before
// the first frame, as a two-point line from the movement's start to its end, one line each.
#pragma once
#include "engine/scene/component.h"
#include "toolkit/gameplay/drawing_line.h"

namespace QVGameplay {

class PatternDrawer final : public Component {
public:
    explicit PatternDrawer(LineStyle style = {}) : m_style(std::move(style)) {}

    void Start() override;

private:
    LineStyle m_style;
};

}  // namespace QVGameplay
