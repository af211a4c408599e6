/*
 * Drives the unlock pop-up, the progress pop-up and the prize box key cell through a real scene,
 * one 0.25 s frame at a time, and checks what each leaves behind. A test opens a pop-up from its
 * registered template, configures it, then lets time pass or sends a button's click. The results
 * are read from the shared cosmetic and progress managers and from callbacks that count their
 * calls. The templates and the cosmetic catalogue must be in place before a pop-up opens, so the
 * fixture's constructor sets them up.
 */
#include "toolkit/gameplay/cosmetics/pop_up_cosmetic_unlock.h"
#include "toolkit/gameplay/cosmetics/pop_up_progress_reward.h"
#include "toolkit/gameplay/cosmetics/prize_box_key_cell.h"

#include "core/ui/ui_animator.h"
#include "core/ui/ui_notices.h"
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "toolkit/gameplay/cosmetics/cosmetic_manager.h"
#include "tests/toolkit/gameplay/cosmetics/cosmetics_fixture.h"

using QVCore::PopUpBase;
using QVGameplay::CosmeticCatalogue;
using QVGameplay::CosmeticData;
using QVGameplay::CosmeticManager;
using QVGameplay::PopUpCosmeticUnlock;
using QVGameplay::PopUpProgressReward;
using QVGameplay::PrizeBoxKeyCell;
using QVGameplay::ProgressRewardManager;
using Result = ProgressRewardManager::Result;

namespace {

// The same record goes into the catalogue and into Config, so the id the pop-up awards is one the
// manager knows.
const CosmeticData CROWN{"crown", "Golden Crown", "Prefabs/Crown", SpriteId::Coin};

struct CosmeticPopUpsTest : CosmeticsFixture {
    CosmeticManager* cosmetics = nullptr;

    // Templates are registered first because ShowPopup is given a template path. The closing Frame
    // runs the new manager through one update before a test body starts.
    CosmeticPopUpsTest() {
        PopUpCosmeticUnlock::RegisterTemplate();
        PopUpProgressReward::RegisterTemplate();
        CosmeticCatalogue catalogue{"hats", "plain", {{"plain", "Plain", "Prefabs/Plain", SpriteId::Circle}, CROWN}};
        // Two more items let the skip, award and fill cases each use their own id, since unlocks
        // and progress outlive a single pop-up.
        for (const char* id : {"plume", "horns"}) catalogue.cosmetics.push_back({id, id, "Prefabs/Hat", SpriteId::Ring});
        cosmetics = scene->CreateGameObject("Cosmetics")->AddComponent<CosmeticManager>(catalogue);
        Frame();
    }
    // The path is chosen from T alone: anything but PopUpCosmeticUnlock gets the progress
    // template, so a third pop-up type needs its own branch here.
    template <class T>
    T* Show() {
        return PopUpBase::ShowPopup<T>(std::is_same_v<T, PopUpCosmeticUnlock> ? PopUpCosmeticUnlock::TEMPLATE_PATH
                                                                              : PopUpProgressReward::TEMPLATE_PATH);
    }
    // Time moves in whole 0.25 s frames, rounded up: 1.75 gives 7 frames, and 0.3 would give 2.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.25f) Frame();
    }
    // Sends the click signal directly, without a pointer event. The button must exist under
    // "Card", because the result of Find is used without a check.
    void Press(PopUpBase& popup, const std::string& button) {
        popup.GetTransform().Find("Card/" + button)->GetGameObject().GetComponent<Button>()->OnClick().Send();
    }
};

}  // namespace

TEST_F(CosmeticPopUpsTest, TheUnlockPopUpShowsTheItemAndAwardsItWhenItClosesByItself) {
    PopUpCosmeticUnlock* popup = Show<PopUpCosmeticUnlock>();
    ASSERT_NE(popup, nullptr);
    // The Ref reads as null once the pop-up is destroyed, which the raw pointer cannot show. After
    // a frame that may close the pop-up, test the Ref and leave the raw pointer alone.
    const Ref<PopUpCosmeticUnlock> alive(popup);
    int closed = 0;
    popup->Config(CROWN, [&closed] { ++closed; }, true, true);
    EXPECT_EQ(popup->GetTransform().Find("Card/Name")->GetGameObject().GetComponent<Text>()->GetText(), "Golden Crown");
    EXPECT_EQ(popup->GetTransform().Find("Card/Display")->GetGameObject().GetComponent<Image>()->GetSprite(),
              SpriteId::Coin);
    // Seven frames reach 1.75 s, with the pop-up still open and nothing awarded. Three more reach
    // 2.5 s, by which time it has closed, so the award comes with the close and not with Config.
    Seconds(1.75f);
    EXPECT_NE(alive, nullptr);
    EXPECT_FALSE(cosmetics->HasUnlockedCosmetic("crown"));
    Seconds(0.75f);
    EXPECT_EQ(alive, nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(cosmetics->GetClientIDOfCurrentCosmetic(), "crown");
}

TEST_F(CosmeticPopUpsTest, TheCloseButtonAwardsOnceSkipsTheCallbackAndTheBackKeyNeverCloses) {
    PopUpCosmeticUnlock* popup = Show<PopUpCosmeticUnlock>();
    const Ref<PopUpCosmeticUnlock> alive(popup);
    int closed = 0;
    popup->Config(CROWN, [&closed] { ++closed; }, true, true);
    QVCore::UiNotices::SystemBackKey().Send();
    Frame();
    EXPECT_NE(alive, nullptr) << "the back key does not skip the award";
    Press(*popup, PopUpCosmeticUnlock::CLOSE_BUTTON);
    EXPECT_TRUE(cosmetics->HasUnlockedCosmetic("crown"));
    // Three seconds is longer than the 2.5 s within which the pop-up closes by itself, so a timed
    // close left running after the button press would show up in the count.
    Seconds(3.0f);
    EXPECT_EQ(alive, nullptr);
    EXPECT_EQ(closed, 0) << "the close button does not run the close callback, nor does the timed close later";
    // Comparing the whole list also catches a second award: "crown" must appear once, after the
    // default "plain".
    EXPECT_EQ(cosmetics->Unlocks().GetSeenCosmetics(), (std::vector<std::string>{"plain", "crown"}));
}

// The prize box names no next item, so a pop-up opened anyway shows nothing and says so once.
TEST_F(CosmeticPopUpsTest, AProgressPopUpOpenedWithNoNextItemReportsNotShownOnceAndCloses) {
    PopUpProgressReward* popup = Show<PopUpProgressReward>();
    ASSERT_NE(popup, nullptr);
    const Ref<PopUpProgressReward> alive(popup);
    std::vector<Result> results;
    LogCapture log;
    popup->Config(4, [&results](Result r) { results.push_back(r); });
    EXPECT_TRUE(log.ContainsError("ProgressRewardItem on \"Item\" has no next cosmetic to show"));
    // The outcome arrives inside Config itself, before any frame has run, so the caller need not
    // wait for the pop-up to close.
    EXPECT_EQ(results, std::vector<Result>{Result::PopupNotShown});
    // Both calls would normally lead to an outcome of their own. They are made before the next
    // frame, while the pop-up still exists, to show that the first report blocks later ones.
    popup->OnNoThanksPressed();
    popup->ProgressFlowComplete(false);
    Seconds(3.0f);
    EXPECT_EQ(results.size(), 1u) << "one outcome per pop-up";
    EXPECT_EQ(alive, nullptr);
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
    EXPECT_FLOAT_EQ(ProgressRewardManager::Instance()->GetRewardProgressFromClientID("crown"), 0.0f);
}

TEST_F(CosmeticPopUpsTest, ProgressPopUpFlowsSkipAwardOrCloseByThemselves) {
    ProgressRewardManager* rewards = ProgressRewardManager::Instance();
    // Each case offers its own item, so what one case leaves does not reach the next.
    struct Case { const char* item; std::function<void(CosmeticPopUpsTest&, PopUpProgressReward&)> act; float wait;
                  bool unlocked; bool skipped; };
    // The wait serves twice: it is the time given to close, and a value above 0.25 also marks the
    // case that must survive its first frame.
    const Case cases[] = {
        // no thanks: skipped, its progress emptied
        {"crown", [](CosmeticPopUpsTest& t, PopUpProgressReward& p) {
             p.ProgressFlowComplete(true);
             t.Press(p, PopUpProgressReward::NO_THANKS_BUTTON);
         }, 0.25f, false, true},
        // the advert watched: awarded and equipped
        {"plume", [](CosmeticPopUpsTest&, PopUpProgressReward& p) {
             p.ProgressFlowComplete(true);
             p.OnRewardVideoComplete();
         }, 0.25f, true, false},
        // still filling: closes by itself after the delay
        {"horns", [](CosmeticPopUpsTest&, PopUpProgressReward& p) { p.ProgressFlowComplete(false); }, 2.25f,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Starting from 100 makes the skip visible: a skipped item falls to 0, while an awarded or
        // still filling one keeps its 100.
        rewards->SetNewProgressForClientID(c.item, 100.0f);
        PopUpProgressReward* popup = Show<PopUpProgressReward>();
        const Ref<PopUpProgressReward> alive(popup);
        // The item is set by id because Config finds no next item here and would report
        // PopupNotShown before the flow could begin.
        popup->SetUnlockID(c.item);
        c.act(*this, *popup);
        Frame();
        EXPECT_EQ(alive != nullptr, c.wait > 0.25f) << "an offer closes at once, a fill after its delay";
        // For "horns" these are 9 frames after the one above, 2.5 s in all, which is past the
        // delay.
        Seconds(c.wait);
        EXPECT_EQ(alive, nullptr);
        EXPECT_EQ(cosmetics->HasUnlockedCosmetic(c.item), c.unlocked);
        EXPECT_EQ(cosmetics->HasSkippedCosmetic(c.item), c.skipped);
        EXPECT_FLOAT_EQ(rewards->GetRewardProgressFromClientID(c.item), c.skipped ? 0.0f : 100.0f);
        // After "crown" is skipped the current item is not "crown". "plume" is then equipped and
        // stays so through the "horns" case, which therefore also compares as false.
        EXPECT_EQ(cosmetics->GetClientIDOfCurrentCosmetic() == c.item, c.unlocked) << "an award is equipped";
    }
}

TEST_F(CosmeticPopUpsTest, AFullItemShowsItsTwoOffersOnlyWhenTheFillEnds) {
    PopUpProgressReward* popup = Show<PopUpProgressReward>();
    // Find reaches the buttons while they are inactive, so the same two references can be checked
    // before and after the fill ends.
    GameObject& video = popup->GetTransform().Find("Card/RewardedVideo")->GetGameObject();
    GameObject& noThanks = popup->GetTransform().Find("Card/NoThanks")->GetGameObject();
    EXPECT_FALSE(video.ActiveSelf());
    EXPECT_FALSE(noThanks.ActiveSelf());
    popup->ProgressFlowComplete(true);
    EXPECT_TRUE(video.ActiveSelf());
    EXPECT_TRUE(noThanks.ActiveSelf());
}

TEST_F(CosmeticPopUpsTest, KeyCellsPlayTheAwardThenCallBackAndGoOnWithoutAnAnimator) {
    GameObject* key = scene->CreateGameObject("Key");
    Animator* animator = key->AddComponent<Animator>();
    // The clip and the UIAnimator state share one name, and the clip does not loop, so the
    // animation has an end at 0.5 s for the callback to follow.
    animator->AddState(PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYAWARDED,
                       std::make_shared<AnimationClip>(PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYAWARDED, 0.5f, false));
    key->AddComponent<QVCore::UIAnimator>()->AddState(PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYAWARDED);
    PrizeBoxKeyCell* cell = key->AddComponent<PrizeBoxKeyCell>();
    int called = 0;
    cell->PlayRewardedAnim([&called] { ++called; });
    // One frame is 0.25 s into a 0.5 s clip, too early for the callback. Two more frames make 0.75
    // s, past the end, and it must have run exactly once.
    Frame();
    EXPECT_EQ(called, 0);
    Seconds(0.5f);
    EXPECT_EQ(called, 1);
    cell->UseKey();
    EXPECT_FALSE(key->ActiveSelf());
    cell->ShowKey();
    EXPECT_TRUE(key->ActiveSelf());

    PrizeBoxKeyCell* bare = scene->CreateGameObject("BareKey")->AddComponent<PrizeBoxKeyCell>();
    LogCapture log;
    // No frame runs before the check, so the callback has to be called within PlayRewardedAnim. A
    // caller waiting on the animation would otherwise never go on.
    bare->PlayRewardedAnim([&called] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(log.ContainsError("PrizeBoxKeyCell on \"BareKey\" has no UIAnimator to play \"PrizeChest-KeyAwarded\""));
}
