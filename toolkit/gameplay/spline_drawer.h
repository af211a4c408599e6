// SplineDrawer: shows a spline as a line, sampled evenly by parameter (accuracy + 1 points),
// once before the first frame, and again every physics step when it follows a spline that is
// being edited live. An accuracy that is not a number or above MAX_ACCURACY is refused with a
// logged error rather than filling memory; a negative one draws nothing.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/gameplay/drawing_line.h"
#include "toolkit/gameplay/spline.h"

class LineRenderer;

namespace QVGameplay {

class SplineDrawer final : public Component {
public:
    static constexpr float MAX_ACCURACY = 100000.0f;

    explicit SplineDrawer(Spline* spline, LineStyle style = {}, float accuracy = 100.0f, bool updateInRealtime = false)
        : m_updateInRealtime(updateInRealtime), m_spline(spline), m_style(std::move(style)), m_accuracy(accuracy) {}

    void Start() override;
    void FixedUpdate() override;

    LineRenderer* LineRender() const { return m_lr.Get(); }

private:
    void Fill();

    bool m_updateInRealtime = false;
    Ref<Spline> m_spline;
    LineStyle m_style;
    float m_accuracy = 100.0f;
    Ref<LineRenderer> m_lr;
    bool m_refused = false;
};

}  // namespace QVGameplay
