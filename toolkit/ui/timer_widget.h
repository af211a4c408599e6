// TimerWidget: a clock that counts up from 0 or down to 0 in game time, shows itself in one of
// three formats, and fires timed actions. The actions suit a count-down: they are kept largest
// time first, and each fires once, at the first whole-second change at which the clock has come
// down to its time; a fired action is used up, so restarting the clock does not fire it again.
// At most one action fires per frame. ActionTime tells an action the second it fired at.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class Text;

namespace QVGameplay {

class TimerWidget final : public Component {
public:
    enum class Format { MINUTES_SECONDS = 0, SECONDS = 1, SECONDS_PLUS_1 = 2 };
    struct TimeAction {
        int time;                      // whole seconds
        std::function<void()> action;
    };
    using Callback = std::function<void()>;

    explicit TimerWidget(Text* display = nullptr, Format displayFormat = Format::MINUTES_SECONDS,
                         std::vector<TimeAction> timeActions = {});

    static int ActionTime() { return s_actionTime; }
    // The clock as the display shows it.
    static std::string FormatTime(float timer, Format format);

    void SetDisplay(Text* display);
    bool IsRunning() const { return m_running; }
    float GetTime() const { return m_timer; }
    void StartTimer();
    void ResumeTimer() { m_running = true; }
    void Reset();
    void PauseTimer() { m_running = false; }
    void StartCountDown(float seconds, Callback callback);
    void AddTime(float seconds) { m_timer += seconds; }

    void Update() override;

private:
    Ref<Text> m_display;
    Format m_displayFormat;
    std::vector<TimeAction> m_timeActions;
    float m_timer = 0.0f;
    bool m_running = false;
    bool m_countDown = false;
    float m_time = 0.0f;
    int m_lastSecond = -1;
    Callback m_countDownFinishedCallback;

    inline static int s_actionTime = 0;
};

}  // namespace QVGameplay
