/*
 * Checks the timer widget's text format as a plain function, then its running clock inside a small
 * scene. The fixture owns a scene, an application that ticks it and a text display, and moves time
 * on only through Run. Both clock tests therefore work in exact frames of an eighth of a second,
 * and expected times can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "toolkit/ui/timer_widget.h"

using QVGameplay::TimerWidget;

TEST(TimerWidget, FormatsTheClock) {
    struct Case { const char* what; float timer; TimerWidget::Format format; const char* shown; };
    const Case cases[] = {
        {"minutes and seconds, both padded", 125.7f, TimerWidget::Format::MINUTES_SECONDS, "02:05"},
        {"the start of the clock", 0.0f, TimerWidget::Format::MINUTES_SECONDS, "00:00"},
        {"past an hour the minutes keep counting", 3725.0f, TimerWidget::Format::MINUTES_SECONDS, "62:05"},
        {"whole seconds cut down", 59.9f, TimerWidget::Format::SECONDS, "59"},
        {"plus one never shows 0 while time is left", 0.4f, TimerWidget::Format::SECONDS_PLUS_1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TimerWidget::FormatTime(c.timer, c.format), c.shown);
    }
}

namespace {

struct TimerWorld : testing::Test {
    static constexpr float FRAME = 0.125f;   // exact in binary, so whole seconds land exactly
    Scene scene;
    Application app{scene};
    Text* display = scene.CreateGameObject("Display")->AddComponent<Text>();

    void Run(float seconds) {
        // The small slack keeps a rounding error in t from adding a frame: Run(1.0f) ticks 8 times
        // and Run(FRAME) once.
        for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) app.Tick(FRAME);
    }
};

}  // namespace

TEST_F(TimerWorld, CountDownFiresEachActionOnceLargestFirstAndFinishesAtZero) {
    std::vector<std::pair<int, int>> fired;   // (action's time, ActionTime when fired)
    // Each action records its own time beside the static ActionTime read while it runs, so a pair
    // such as (8, 8) shows that the two agree. The actions refer to the local list, so they must
    // not run after the test body ends.
    auto record = [&](int time) { return [&fired, time] { fired.emplace_back(time, TimerWidget::ActionTime()); }; };
    // Authored smallest first: the widget keeps them largest first for the count-down.
    TimerWidget* timer = scene.CreateGameObject("Timer")->AddComponent<TimerWidget>(
        display, TimerWidget::Format::SECONDS, std::vector<TimerWidget::TimeAction>{{5, record(5)}, {8, record(8)}});
    int finished = 0;
    timer->StartCountDown(10.0f, [&] { ++finished; });

    Run(1.0f);
    EXPECT_TRUE(fired.empty()) << "at 9 s nothing is due yet";
    // One more frame takes the clock from 9 to 8.875, whose whole second is 8.
    Run(FRAME);
    ASSERT_EQ(fired.size(), 1u) << "the 8 action fires as the clock enters second 8";
    EXPECT_EQ(fired[0], std::make_pair(8, 8));
    // The clock goes from 8.875 to 6.875, between the two actions; the next second takes it to
    // 5.875 and into second 5.
    Run(2.0f);
    EXPECT_EQ(fired.size(), 1u);
    Run(1.0f);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1], std::make_pair(5, 5));

    // Only 5.875 seconds are left, so this runs past the end and shows that the time stops at
    // zero, not below it.
    Run(6.0f);
    EXPECT_EQ(finished, 1) << "the finished callback runs once";
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->GetTime(), 0.0f);
    EXPECT_EQ(display->GetText(), "0");

    // The second run passes 8 and 5 again, so a repeated action would show, and it also finishes
    // with no callback to call.
    timer->StartCountDown(10.0f, nullptr);
    Run(10.5f);
    EXPECT_EQ(fired.size(), 2u) << "fired actions are used up";
}

TEST_F(TimerWorld, CountUpPausesResumesAndResets) {
    TimerWidget* timer = scene.CreateGameObject("Timer")->AddComponent<TimerWidget>(display);
    timer->StartTimer();
    Run(1.0f);
    timer->PauseTimer();
    Run(1.0f);
    EXPECT_NEAR(timer->GetTime(), 1.0f, 1e-3f) << "a paused clock stands still";
    timer->ResumeTimer();
    // 1 second counted, 60 added and 0.5 more make 61.5, shown as 01:01 with the fraction cut.
    timer->AddTime(60.0f);
    Run(0.5f);
    EXPECT_EQ(display->GetText(), "01:01");
    timer->Reset();
    EXPECT_EQ(timer->GetTime(), 0.0f) << "a count-up resets to zero";
    EXPECT_TRUE(timer->IsRunning()) << "a reset leaves the clock running";
}
