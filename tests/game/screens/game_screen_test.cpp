/*
 * Tests how the game screen answers gameplay events, without playing a level. A test sets plain
 * fields such as allArmed, allSurvived or friendlyFell, sends an event by hand, and reads the
 * card, the upgrade panel and the captions by object name. Saved flags, failure counts and the
 * bank steer the answers too, so several tests set them first. Animated changes need Seconds to
 * pass before the end state can be checked.
 */
#include <gtest/gtest.h>

#include "content/levels/level_scene.h"
#include "core/qorvin.h"
#include "core/ui/ui_animator.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/base/display.h"
#include "engine/drive/automation.h"
#include "game/flow/gameplay_events.h"
#include "tests/game/screens/screens_world.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay.h"
#include "toolkit/ui/upgrade_panel_notification.h"

using QVCore::Qorvin;

namespace {

// The constructor opens one screen, so each test begins with it in place. Tests whose saved values
// must be there when a screen opens set them and then open another.
struct GameScreenTest : ScreensWorld {
    GameScreen* screen = nullptr;
    GameScreenTest() { screen = OpenGameScreen(); }

    // The holder carries the animation while the area inside it is switched on and off, so this
    // and DrawingShown can differ.
    std::string DrawingState() {
        return Named("DrawingAreaHolder")->GetComponent<QVCore::UIAnimator>()->GetCurrentAnim();
    }
    bool DrawingShown() { return Named("DrawingArea")->ActiveSelf(); }
    bool PanelShown() { return Named("UpgradePanelRoot")->ActiveSelf(); }
    std::string Caption() { return Named("DrawingAreaCaption")->GetComponent<Text>()->GetText(); }
    // army_size, power, offline_earnings
    std::vector<GameObject*> HintArrows() {
        std::vector<GameObject*> arrows;
        // Arrows are gathered in the child order of the card, which is what gives index 0, 1 and 2
        // their fixed upgrades. Direct children alone are searched.
        Transform& card = Named("UpgradePanel")->GetTransform();
        for (size_t i = 0; i < card.ChildCount(); ++i) {
            if (card.GetChild(i)->GetGameObject().Name() == "HintArrow") arrows.push_back(&card.GetChild(i)->GetGameObject());
        }
        return arrows;
    }
};

struct ClearCounter {
    int count = 0;
    void OnClear() { ++count; }
};

}  // namespace

TEST_F(GameScreenTest, ShowsTheLevelWithTheCardInTheLowerPart) {
    // Levels count from 0 and the caption from 1, so level 2 reads "LEVEL 3". A second screen is
    // opened because the first was made before the override.
    QVGameplay::GameProgressManager::Instance()->OverrideLevel(2);
    GameScreen* second = OpenGameScreen();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(FindBelow(second->GetTransform(), "LevelCaption")->GetComponent<Text>()->GetText(), "LEVEL 3");
    Frames(1);
    const UiRect area = second->GetRect()->ScreenRect();
    EXPECT_GT(area.w, 0.0f);
    // The rectangle's y grows upwards from the bottom, so y + h is the card's top edge, and it
    // must stay below 60% of the screen height.
    EXPECT_LT(area.y + area.h, static_cast<float>(Display::Height()) * 0.6f) << "the card lies in the lower part of the screen";
}

TEST_F(GameScreenTest, KillCoinsLandOnTheCounterIcon) {
    Frames(1);
    const UiRect icon = FindBelow(Named("CoinDisplay")->GetTransform(), "CoinIcon")->GetComponent<RectTransform>()->ScreenRect();
    const Vec2 centre(icon.x + icon.w * 0.5f, icon.y + icon.h * 0.5f);
    const Vec2 screenSize(static_cast<float>(Display::Width()), static_cast<float>(Display::Height()));
    // The centre in pixels divided by the screen size gives a fraction from 0 to 1, the form of
    // the target that the coins fly to. The tolerance is 1% of the screen.
    EXPECT_NEAR(centre.x / screenSize.x, LevelScene::COIN_ICON_VIEWPORT.x, 0.01f);
    EXPECT_NEAR(centre.y / screenSize.y, LevelScene::COIN_ICON_VIEWPORT.y, 0.01f);
}

TEST_F(GameScreenTest, PanelToggleIsIgnoredWhileItAnimates) {
    ClearCounter clears;
    GameplayEvents::ClearDrawingEvent.Subscribe<&ClearCounter::OnClear>(&clears);
    screen->ToggleUpgradePanel();
    EXPECT_FALSE(screen->CanOpenCloseUpgradePanel());
    screen->ToggleUpgradePanel();   // during the intro: ignored
    // Outlasts the intro. Had the second toggle been accepted, the panel would end closed or the
    // clear would have been counted twice.
    Seconds(1.0f);
    EXPECT_TRUE(screen->UpgradePanelActive()) << "the panel ends open";
    EXPECT_EQ(clears.count, 1) << "opening discards a half-drawn stroke, once";
    EXPECT_FALSE(DrawingShown()) << "the card hides at the end of the intro";
    EXPECT_TRUE(Named("UpgradePanelBackdrop")->GetComponent<Button>()->Interactable());

    ASSERT_TRUE(Press(UiContent::UPGRADE_PANEL_CLOSE));
    Seconds(1.0f);
    EXPECT_FALSE(screen->UpgradePanelActive());
    EXPECT_TRUE(DrawingShown()) << "closing shows the card again outside a battle";
    EXPECT_FALSE(Named("UpgradePanelBackdrop")->ActiveSelf()) << "a closed panel leaves presses to the card";
    // The counter is a local object, so it has to be unsubscribed before the test returns.
    GameplayEvents::ClearDrawingEvent.Unsubscribe<&ClearCounter::OnClear>(&clears);
}

TEST_F(GameScreenTest, StageStartPlaysTheTutorialsOnceAndThenRests) {
    struct Case { const char* what; bool fell; const char* state; const char* caption; };
    const Case cases[] = {
        {"fresh install: the drawing tutorial", false, GameScreen::ANIM_DRAWING_AREA_TUTORIAL, "DRAW A WEAPON"},
        {"a new level, nobody fell: the card rests, the second tutorial waits", false,
         GameScreen::ANIM_DRAWING_AREA_IDLE, "DRAW A WEAPON"},
        {"after a loss: the second tutorial and its caption", true, GameScreen::ANIM_DRAWING_AREA_TUTORIAL,
         GameScreen::DEATH_TUTORIAL_TEXT},
        {"from then on the card rests", true, GameScreen::ANIM_DRAWING_AREA_IDLE, GameScreen::DEATH_TUTORIAL_TEXT},
    };
    // The rows share one screen and one save, so their order matters. The first start marks the
    // first tutorial as finished, which lets the second row rest; the third marks the second
    // tutorial, so the fourth rests although somebody fell.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        allSurvived = false;
        friendlyFell = c.fell;
        GameplayEvents::SendStageStartedEvent(nullptr);
        EXPECT_EQ(DrawingState(), c.state);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_TRUE(PanelShown());
    }
    EXPECT_TRUE(Qorvin::GetBool(BucketGameplay::FTUE_FINISHED, false));
    EXPECT_TRUE(Qorvin::GetBool(BucketGameplay::FAIL_FTUE_FINISHED, false));
}

TEST_F(GameScreenTest, AWholeArmyLeavesTheScreenAsItWasAndOnlyHidesTryAgain) {
    // Brings up the caption first, so that there is something for the later stage start to hide.
    GameplayEvents::SendStageFailedEvent(nullptr);
    EXPECT_TRUE(Named(UiContent::TRY_AGAIN_CAPTION)->ActiveSelf());
    allArmed = true;
    GameplayEvents::SendWeaponCreatedEvent(nullptr, 1.0f);
    GameplayEvents::SendBattleStartEvent();
    EXPECT_FALSE(PanelShown()) << "no upgrades during a battle";
    EXPECT_FALSE(DrawingShown()) << "everyone armed: the card goes";
    EXPECT_TRUE(screen->MidBattle());

    // With the whole army alive the next battle follows at once, so the stage start must not bring
    // back the card or the panel; it ends the battle state and removes the caption.
    allSurvived = true;
    GameplayEvents::SendStageStartedEvent(nullptr);
    EXPECT_FALSE(Named(UiContent::TRY_AGAIN_CAPTION)->ActiveSelf());
    EXPECT_FALSE(PanelShown()) << "left as it was";
    EXPECT_FALSE(DrawingShown());
    EXPECT_FALSE(Qorvin::GetBool(BucketGameplay::FTUE_FINISHED, false)) << "no tutorial was due";
    EXPECT_FALSE(screen->MidBattle());
}

TEST_F(GameScreenTest, RepeatedFailuresOpenThePanelOnlyWhenABattleUpgradeIsAffordable) {
    struct Case { const char* what; int failures; int64_t coins; bool opens; };
    // Army size costs 100, power 150 and offline earnings 40. With 60 coins only offline earnings
    // can be bought, which is no help in battle, so three failures still do not open the panel;
    // with 500 coins a single failure is too few.
    const Case cases[] = {
        {"enough failures and coins for army size", 2, 100, true},
        {"one failure too few", 1, 500, false},
        {"only offline earnings is affordable", 3, 60, false},
        {"coins for power alone", 2, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Qorvin::SetInt(BucketGameplay::NUM_TIMES_FAILED_WITHOUT_SUCCESS, c.failures);
        Bank().OverrideMoney(c.coins);
        GameScreen* fresh = OpenGameScreen();
        // The count runs on across the cases, so each one measures its own increase.
        const int restartsBefore = restarts;
        GameplayEvents::SendStageFailedEvent(nullptr);
        GameplayEvents::SendStageResetEvent(nullptr);
        Seconds(1.5f);
        EXPECT_EQ(restarts, restartsBefore + 1) << "the fade's black point restarts the stage once";
        EXPECT_GE(cameraPops, 1);
        EXPECT_EQ(fresh->UpgradePanelActive(), c.opens);
    }
}

TEST_F(GameScreenTest, CoinChangesPulseTheCounterAndSetTheHintArrowsFromAffordability) {
    // 120 lies between the prices of army size and power, so the arrows must differ.
    Bank().OverrideMoney(120);
    const std::vector<GameObject*> arrows = HintArrows();
    ASSERT_EQ(arrows.size(), 3u);
    EXPECT_TRUE(arrows[0]->ActiveSelf()) << "army size costs 100";
    EXPECT_FALSE(arrows[1]->ActiveSelf()) << "power costs 150";
    EXPECT_TRUE(arrows[2]->ActiveSelf()) << "offline earnings costs 40";
    EXPECT_EQ(Named("CoinDisplay")->GetComponent<Animator>()->CurrentStateName(), GameScreen::ANIM_COIN_PULSE);
}

// Buying a bigger army from the open panel restarts the stage behind it: the drawing area must not
// come back under the panel, only once the panel has closed.
TEST_F(GameScreenTest, AStageStartedBehindTheOpenPanelLeavesTheDrawingAreaHiddenUntilItCloses) {
    screen->ToggleUpgradePanel();
    Seconds(1.0f);
    ASSERT_TRUE(screen->UpgradePanelActive());
    ASSERT_FALSE(DrawingShown());
    // Outside the panel this event would show the card again; with the panel open it must wait for
    // the close.
    GameplayEvents::SendStageStartedEvent(nullptr);
    Frames(2);
    EXPECT_FALSE(DrawingShown()) << "nothing of the card under the open panel";
    EXPECT_TRUE(PanelShown());
    screen->ToggleUpgradePanel();
    Seconds(1.0f);
    EXPECT_TRUE(DrawingShown()) << "back once the panel has closed";
}

// The bank is paid before the level rises, so the coin notice alone would judge by the old price.
TEST_F(GameScreenTest, AfterAPurchaseTheHintArrowsFollowTheNewPrice) {
    power.SetUpgradeCostObject({false, false, 150, 100.0f, 0, -1, {}});   // 150, then 250
    // 300 - 150 leaves 150, which still covers the old price of power but not the new one of 250.
    // An arrow judged before the level rose would therefore stay on.
    Bank().OverrideMoney(300);
    screen->ToggleUpgradePanel();
    Seconds(1.0f);
    const std::vector<GameObject*> arrows = HintArrows();
    ASSERT_EQ(arrows.size(), 3u);
    ASSERT_TRUE(arrows[1]->ActiveSelf()) << "power is affordable at 150";
    ASSERT_TRUE(Press("power"));
    ASSERT_EQ(Bank().Money(), 150);
    EXPECT_FALSE(arrows[1]->ActiveSelf()) << "the next level of power costs 250";
    EXPECT_TRUE(arrows[0]->ActiveSelf()) << "army size still costs 100";
}

TEST_F(GameScreenTest, TheDriverSeesTheTryAgainCaptionAndTheRestartFade) {
    const auto driverView = [] {
        nlohmann::json state;
        Automation::FillState(state);
        return state["game_screen"];
    };
    EXPECT_EQ(driverView(), (nlohmann::json{{"try_again", false}, {"fade", 0.0f}}));
    GameplayEvents::SendStageFailedEvent(nullptr);
    EXPECT_EQ(driverView()["try_again"], true);
    GameplayEvents::SendStageResetEvent(nullptr);
    // 0.4 s falls in the black part of the fade; a second later it must be back at 0.
    Seconds(0.4f);
    EXPECT_EQ(driverView()["fade"], 1.0f) << "black at the restart";
    Seconds(1.0f);
    GameplayEvents::SendStageStartedEvent(nullptr);   // what the restart sends in the game
    EXPECT_EQ(driverView(), (nlohmann::json{{"try_again", false}, {"fade", 0.0f}})) << "faded back in, caption gone";
}

TEST_F(GameScreenTest, AStrokeTooShortPutsAHintOnTheCardForAMoment) {
    const auto hint = [] {
        nlohmann::json state;
        Automation::FillState(state);
        return state["drawing_hint"];
    };
    Frames(1);
    const std::string caption = Caption();
    EXPECT_TRUE(hint().is_null());
    GameplayEvents::SendStrokeRejectedEvent();
    EXPECT_EQ(Caption(), GameScreen::SHORT_STROKE_HINT);
    EXPECT_EQ(hint(), GameScreen::SHORT_STROKE_HINT);
    // In units of the hint time, the second rejection comes at 0.5. The check at 1.25 is past the
    // first one's end but only 0.75 into the second, so the hint must still show; at 1.75 it must
    // be gone.
    Seconds(GameScreen::HINT_SECONDS * 0.5f);
    GameplayEvents::SendStrokeRejectedEvent();   // again: the hint stays longer, the caption is still kept
    Seconds(GameScreen::HINT_SECONDS * 0.75f);
    EXPECT_EQ(Caption(), GameScreen::SHORT_STROKE_HINT);
    Seconds(GameScreen::HINT_SECONDS * 0.5f);
    // The second rejection arrived while the hint was showing, so a screen that saved the visible
    // text again would restore the hint here instead of the caption.
    EXPECT_EQ(Caption(), caption);
    EXPECT_TRUE(hint().is_null());

    GameplayEvents::SendStrokeRejectedEvent();
    // No time passes before the check, so it is the battle and not the timer that restores the
    // caption.
    GameplayEvents::SendBattleStartEvent();
    EXPECT_EQ(Caption(), caption) << "the battle takes the hint away with the card";
}
