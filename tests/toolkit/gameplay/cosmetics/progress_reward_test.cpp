/*
 * Checks the reward card's display and the progress store behind it. Cards are built from parts in
 * the scene and given a percentage directly, while progress is written and read per item id
 * through the shared manager. The remaining tests cover the flow while it is switched off and a
 * card with no next item, where the caller must still get an answer and the card must refuse with
 * an error.
 */
#include "toolkit/gameplay/cosmetics/progress_reward_item.h"
#include "toolkit/gameplay/cosmetics/progress_reward_manager.h"

#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/toolkit/gameplay/cosmetics/cosmetics_fixture.h"

using QVGameplay::ProgressRewardItem;
using QVGameplay::ProgressRewardManager;
using Result = ProgressRewardManager::Result;

namespace {

struct ProgressRewardTest : CosmeticsFixture {
    ProgressRewardManager* rewards = ProgressRewardManager::Instance();

    // The image and the label sit on the card itself, the cover and the bar on child objects.
    // Child() can therefore find "Cover" and "Bar" by name, but "Bar" only when withBar is true.
    ProgressRewardItem* MakeItem(bool withBar = true) {
        GameObject* card = scene->CreateGameObject("RewardCard");
        ProgressRewardItem::Parts parts;
        parts.displayImage = card->AddComponent<Image>();
        parts.fillImageDisplay = scene->CreateGameObject("Cover", &card->GetTransform())->AddComponent<Image>();
        if (withBar) parts.fillImageBar = scene->CreateGameObject("Bar", &card->GetTransform())->AddComponent<Image>();
        parts.progressDisplayText = card->AddComponent<Text>();
        parts.percentageFormat = "{0}%";
        return card->AddComponent<ProgressRewardItem>(parts);
    }
    const Text& Label(ProgressRewardItem& item) { return *item.GetGameObject().GetComponent<Text>(); }
    const Image& Child(ProgressRewardItem& item, const char* name) {
        return *item.GetTransform().Find(name)->GetGameObject().GetComponent<Image>();
    }
};

}  // namespace

TEST_F(ProgressRewardTest, TheDisplayRoundsHalvesToEvenAndFillsBothWays) {
    ProgressRewardItem* item = MakeItem();
    struct Case { float percent; const char* text; float bar; };
    // Halves go to the even neighbour: 42.5 shows 42 and 43.5 shows 44. The fills use the
    // unrounded value, so 99.6 reads "100%" while the bar stands at 0.996.
    const Case cases[] = {{42.5f, "42%", 0.425f}, {43.5f, "44%", 0.435f}, {0.0f, "0%", 0.0f}, {99.6f, "100%", 0.996f},
                          {100.0f, "100%", 1.0f}};
    for (const Case& c : cases) {
        item->UpdateDisplay(c.percent);
        EXPECT_EQ(Label(*item).GetText(), c.text);
        EXPECT_FLOAT_EQ(Child(*item, "Bar").FillAmount(), c.bar) << c.percent;
        // The cover runs opposite to the bar: at 42.5 percent the bar is filled 0.425 and the
        // cover 0.575.
        EXPECT_FLOAT_EQ(Child(*item, "Cover").FillAmount(), 1.0f - c.bar) << c.percent;
    }
    MakeItem(false)->UpdateDisplay(42.5f);   // the bar is optional
}

TEST_F(ProgressRewardTest, ProgressIsSavedPerItemAndIsEnoughFromExactlyTheTarget) {
    struct Case { float progress; bool enough; };
    // Each value replaces the one before instead of adding to it; otherwise 99.99 and 100 would
    // already make 199.99. The last one leaves 120 stored, which gives the skip below something to
    // clear.
    for (const Case& c : {Case{99.99f, false}, Case{100.0f, true}, Case{120.0f, true}}) {
        rewards->SetNewProgressForClientID("helmet_crown", c.progress);
        EXPECT_EQ(rewards->HasProgressedEnoughToUnlock("helmet_crown"), c.enough) << c.progress;
    }
    EXPECT_FLOAT_EQ(rewards->GetRewardProgressFromClientID("helmet_plume"), 0.0f) << "each item has its own";
    rewards->UserSkippedReward("helmet_crown");
    EXPECT_FLOAT_EQ(rewards->GetRewardProgressFromClientID("helmet_crown"), 0.0f);
}

TEST_F(ProgressRewardTest, TheSwitchedOffFlowReportsNoPopUpExactlyOnce) {
    EXPECT_FALSE(rewards->IsEnabled());
    EXPECT_EQ(rewards->GetRewardIncreaseForLevel(7), 0);
    std::vector<Result> results;
    rewards->TryDoUnlockFlow(3, [&results](Result r) { results.push_back(r); });
    // A null callback has to be accepted. The list still holds one result afterwards, the one from
    // the first call.
    rewards->TryDoUnlockFlow(3, nullptr);
    EXPECT_EQ(results, std::vector<Result>{Result::PopupNotShown});
}

// No item is ever next to win, so a card opened anyway must not go on to read a progress.
TEST_F(ProgressRewardTest, ACardWithNoNextItemRefusesNamingItself) {
    ProgressRewardItem* item = MakeItem();
    LogCapture log;
    EXPECT_FALSE(item->Config(0));
    EXPECT_TRUE(log.ContainsError("ProgressRewardItem on \"RewardCard\" has no next cosmetic to show"));
    EXPECT_EQ(Label(*item).GetText(), "");
}
