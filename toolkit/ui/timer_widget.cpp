/*
 * Moves one float of seconds up or down by the frame's delta, writes it to the display, then
 * compares the whole second with the last frame's to see whether the front action is due.
 * StartTimer, StartCountDown and Reset just set the state that the next Update works from, and the
 * action list is used up from its front.
 */
#include "toolkit/ui/timer_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/base/game_clock.h"
#include "engine/text/number_format.h"
#include "engine/ui/text.h"

namespace QVGameplay {

TimerWidget::TimerWidget(Text* display, Format displayFormat, std::vector<TimeAction> timeActions)
    : m_display(display), m_displayFormat(displayFormat), m_timeActions(std::move(timeActions)) {
    // Update looks at the front entry alone, so the largest time has to stand there. The stable
    // sort keeps actions of equal time in the order given.
    std::stable_sort(m_timeActions.begin(), m_timeActions.end(),
                     [](const TimeAction& a, const TimeAction& b) { return a.time > b.time; });
}

std::string TimerWidget::FormatTime(float timer, Format format) {
    const int64_t second = static_cast<int64_t>(std::floor(timer));
    switch (format) {
        case Format::MINUTES_SECONDS:
            // 75.4 seconds gives 1 whole minute and 75 % 60 = 15, shown as "01:15".
            return NumberFormat::Format(static_cast<int64_t>(std::floor(timer / 60.0f)), "00") + ":" +
                   NumberFormat::Format(second % 60, "00");
        case Format::SECONDS: return std::to_string(second);
        // With 2.4 seconds left this shows 3, so a count-down from 3 opens on 3 rather than
        // dropping to 2 at once.
        case Format::SECONDS_PLUS_1: return std::to_string(second + 1);
    }
    return {};
}

void TimerWidget::SetDisplay(Text* display) { m_display = display; }

void TimerWidget::StartTimer() {
    m_timer = 0.0f;
    m_running = true;
    m_countDown = false;
}

void TimerWidget::StartCountDown(float seconds, Callback callback) {
    m_timer = m_time = seconds;
    m_running = true;
    m_countDown = true;
    m_countDownFinishedCallback = std::move(callback);
}

// Leaves m_running as it is. A count-down goes back to the seconds it was started with, without
// what AddTime added since.
void TimerWidget::Reset() { m_timer = m_countDown ? m_time : 0.0f; }

void TimerWidget::Update() {
    if (!m_running) return;
    if (!m_countDown) {
        m_timer += Time::DeltaTime();
    } else {
        m_timer -= Time::DeltaTime();
        if (m_timer <= 0.0f) {
            m_running = false;
            m_timer = 0.0f;
            // The callback may start the clock again; the rest of the frame reads what it left.
            if (m_countDownFinishedCallback) m_countDownFinishedCallback();
        }
    }
    const int second = static_cast<int>(std::floor(m_timer));
    if (Text* display = m_display.Get()) display->SetText(FormatTime(m_timer, m_displayFormat));
    // Seconds are rounded down, so in a count-down from 10 an action at 5 fires when the clock
    // drops below 6, at 5.98 for example.
    if (!m_timeActions.empty() && second != m_lastSecond && m_timeActions.front().time >= second) {
        s_actionTime = second;
        const TimeAction fired = std::move(m_timeActions.front());
        m_timeActions.erase(m_timeActions.begin());
        if (fired.action) fired.action();
    }
    m_lastSecond = second;
}

}  // namespace QVGameplay
