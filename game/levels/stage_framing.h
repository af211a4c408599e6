// StageFraming: how a stage's battle is framed on screen, authored with the stage's template (a
// river's crossing or a castle's plaza draws its fight elsewhere than open grass). It is read only
// when a battle starts and hands the frame to the drawn view; a run that does not draw ignores it.
#pragma once
#include "engine/render/view_framing.h"
#include "engine/scene/component.h"

class StageFraming final : public Component {
public:
    explicit StageFraming(const ViewFrame& frame) : m_frame(frame) {}
    const ViewFrame& Frame() const { return m_frame; }

private:
    ViewFrame m_frame;
};
