/*
 * Checks the pointer queries of CoreAccess frame by frame, and the time helpers against a fixed
 * and a running clock. CoreAccessInput adds an input system to the fixture's application; Frame
 * queues at most one event and ticks, and Seen joins the three answers into one string.
 */
#include "core/lanthorn.h"
#include "core/time_utils.h"
#include "engine/base/utc_clock.h"
#include "engine/input/input.h"
#include "tests/core/core_fixture.h"

using QVCore::Lanthorn;

namespace {

struct CoreAccessInput : CoreFixture {
    InputSystem input;
    CoreAccessInput() {
        // Input is one shared instance, so it is reset here and in the destructor to keep events
        // from leaking between tests.
        Input::Instance().Reset();
        app->AddSystem(input);
    }
    ~CoreAccessInput() override {
        // Must come first: input is destroyed right after this body, while app belongs to the base
        // and lives on until Stop.
        app->RemoveSystem(input);
        Input::Instance().Reset();
    }
    void Frame(std::optional<PointerPhase> phase) {
        if (phase) Input::Instance().Queue({*phase, Vec2(10.0f, 10.0f), 0});
        app->Tick(1.0f / 60.0f);
    }
    std::string Seen(int finger) const {
        const Lanthorn::CoreAccess* core = Lanthorn::Instance().Core();
        return std::string(core->GetMouseButtonDown(finger) ? "down " : "") + (core->GetMouseButton(finger) ? "held " : "") +
               (core->GetMouseButtonUp(finger) ? "up" : "");
    }
};

}  // namespace

TEST_F(CoreAccessInput, ReportsTheFirstFingerFrameByFrame) {
    Frame(PointerPhase::Down);
    EXPECT_EQ(Seen(0), "down held ");
    Frame(std::nullopt);
    EXPECT_EQ(Seen(0), "held ");
    Frame(PointerPhase::Up);
    EXPECT_EQ(Seen(0), "up");
    Frame(std::nullopt);
    EXPECT_EQ(Seen(0), "");
}

TEST_F(CoreAccessInput, FingersOutsideTheRecordedOnesAnswerFalse) {
    // Finger 0 is down, so the empty answers come from the index and not from an idle screen.
    Frame(PointerPhase::Down);
    EXPECT_EQ(Seen(1), "");
    EXPECT_EQ(Seen(-1), "");
}

TEST(CoreAccessAbsent, PointerQueriesAnswerFalseWithoutAnInputController) {
    Lanthorn::CoreAccess core(nullptr, nullptr, nullptr);
    EXPECT_FALSE(core.GetMouseButtonDown(0));
    EXPECT_FALSE(core.GetMouseButton(0));
    EXPECT_FALSE(core.GetMouseButtonUp(0));
}

TEST(TimeUtils, EpochTimeFollowsTheDeviceClock) {
    UtcClock::Override(1766470000);
    EXPECT_EQ(QVCore::TimeUtils::GetEpochTimeSeconds(), 1766470000);
    EXPECT_EQ(QVCore::TimeUtils::GetEpochTimeMills(), 1766470000000);
    UtcClock::ClearOverride();
    // Milliseconds are read first, so a second may begin in between: 1999 ms followed by 2 s
    // passes through the + 1.
    const int64_t millis = QVCore::TimeUtils::GetEpochTimeMills();
    const int64_t seconds = QVCore::TimeUtils::GetEpochTimeSeconds();
    EXPECT_TRUE(seconds == millis / 1000 || seconds == millis / 1000 + 1) << "whole seconds, truncated";
}
