/*
 * Checks what a player is shown on finishing a stage or a level: the reward card's sum, its single
 * payment and its delayed entrance, and the bar that tracks stages. Each test sets the saved
 * level, stage or stageCount through the ScreensWorld fixture, then opens a screen or sends an
 * event, ticks frames, and reads widgets, the bank or the build counter. The state is set before
 * the push or event, because the expected values are worked out from it.
 */
#include <gtest/gtest.h>

#include "engine/render/presentation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/gameplay_events.h"
#include "game/screens/level_complete_screen.h"
#include "game/screens/progress_bar.h"
#include "tests/game/screens/screens_world.h"

namespace {

struct ResultScreens : ScreensWorld {};

}  // namespace

TEST_F(ResultScreens, LevelRewardIsCutTowardZeroAndPaidOnce) {
    // levelIndex counts from zero, so index 1 earns the increase twice: 100 + 10.5 x 2 = 121.
    struct Case { const char* what; int levelIndex; const char* caption; };
    const Case cases[] = {
        {"after the first level: 100 + 10.5 x 2", 1, "£121"},
        {"a fractional reward is cut: 100 + 10.5 x 3 = 131.5", 2, "£131"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVGameplay::GameProgressManager::Instance()->OverrideLevel(c.levelIndex);
        // An empty bank lets the balance after the press be compared directly with the reward.
        Bank().OverrideMoney(0);
        auto* screen = dynamic_cast<LevelCompleteScreen*>(
            GameScreenManager::PushScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false));
        ASSERT_NE(screen, nullptr);
        Frames(1);
        EXPECT_EQ(FindBelow(screen->GetTransform(), "Reward")->GetComponent<Text>()->GetText(), c.caption);
        const int64_t reward = screen->TotalAmount();
        // levelBuilds keeps counting across both cases, so only the difference from this snapshot
        // is meaningful.
        const int buildsBefore = levelBuilds;
        ASSERT_TRUE(Press(UiContent::LEVEL_COMPLETE_CONTINUE));
        screen->ResetGame();   // a second press
        EXPECT_EQ(Bank().Money(), reward) << "paid once";
        Seconds(1.0f);
        EXPECT_EQ(levelBuilds, buildsBefore + 1) << "the outro's event builds the next level once";
        EXPECT_EQ(QVUserInterface::ScreenManager::Instance()->GetScreenPaths().back(),
                  GameScreenManager::GetScreenDir(GameScreenManager::ScreenID::START_SCREEN));
    }
}

TEST_F(ResultScreens, ProgressBarPlacesPipsAndGlidesToTheNextStage) {
    stageCount = 4;
    OpenGameScreen();
    GameObject* bar = Named("StageProgress");
    ASSERT_NE(bar, nullptr);
    Image* fill = FindBelow(bar->GetTransform(), "Fill")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f) << "stage 1 of 4";
    std::vector<float> pips;
    const float width = bar->GetComponent<RectTransform>()->SizeDelta().x;
    for (size_t i = 0; i < bar->GetTransform().ChildCount(); ++i) {
        Transform* child = bar->GetTransform().GetChild(i);
        // Dividing by the bar's width turns pixels into fractions; four stages need three
        // dividers, at 1/4, 2/4 and 3/4.
        if (child->GetGameObject().Name() == "Pip") pips.push_back(child->GetGameObject().GetComponent<RectTransform>()->AnchoredPosition().x / width);
    }
    EXPECT_EQ(pips, (std::vector<float>{0.25f, 0.5f, 0.75f}));

    // Stage index 1 of 4 makes the target 2/4, so the fill glides from 0.25 to 0.5 and an even
    // pace would pass 0.375 at half time.
    QVGameplay::GameProgressManager::Instance()->OverrideStage(1);
    GameplayEvents::SendStageClearedEvent(nullptr);
    Seconds(0.75f);
    EXPECT_GT(fill->FillAmount(), 0.3f);
    EXPECT_LT(fill->FillAmount(), 0.45f) << "half-way through 1.5 s";
    Time::SetTimeScale(0.0f);
    const float held = fill->FillAmount();
    Seconds(1.0f);
    EXPECT_EQ(fill->FillAmount(), held) << "a paused game holds the bar";
    Time::SetTimeScale(1.0f);
    // With the 0.75 s already run this makes 1.75 s of unpaused time, past the 1.5 s glide.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);

    // A level built while the bar lives (the first one, after the first game screen) brings its own pips.
    stageCount = 3;
    QVGameplay::GameProgressManager::Instance()->OverrideStage(0);
    GameplayEvents::SendLevelGeneratedEvent();
    Frames(1);
    int pipCount = 0;
    // The comparison adds 1 for each pip; three stages leave two, so pips surviving from the
    // four-stage level would raise the count.
    for (size_t i = 0; i < bar->GetTransform().ChildCount(); ++i) pipCount += bar->GetTransform().GetChild(i)->GetGameObject().Name() == "Pip";
    EXPECT_EQ(pipCount, 2);
    EXPECT_NEAR(fill->FillAmount(), 1.0f / 3.0f, 1e-6f);
}

TEST_F(ResultScreens, WhereItIsDrawnTheLevelCardWaitsABeatSoTheCollapseIsSeen) {
    struct Case { const char* what; bool drawn; bool thereAtOnce; };
    const Case cases[] = {
        {"drawn: the card waits", true, false},
        {"headless: nothing to wait for", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Presentation::SetDrawn(c.drawn);
        GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false);
        Frames(1);
        // A control that is not visible yields -1, so a missing button and one of zero width both
        // count as not there yet.
        const auto width = [this] {
            const auto rect = ui->FindVisibleControl(UiContent::LEVEL_COMPLETE_CONTINUE);
            return rect ? rect->w : -1.0f;
        };
        EXPECT_EQ(width() > 0.0f, c.thereAtOnce);
        Seconds(1.3f);
        EXPECT_GT(width(), 0.0f) << "in by now";
        // The drawn flag is static state, so it is put back to headless for whatever runs next.
        Presentation::SetDrawn(false);
    }
}
