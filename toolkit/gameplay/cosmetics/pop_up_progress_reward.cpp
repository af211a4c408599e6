/*
 * Builds and runs the pop-up that shows how far the next cosmetic item has filled, and turns the
 * way it ends into one result. Config hands the level to the ProgressRewardItem card and ends at
 * once if that has nothing to show. ProgressFlowComplete then either reveals the two buttons or
 * starts a timed close. The endings meet in CloseAndTryCallback, which reports before it closes.
 * Skipping and awarding act on the id from SetUnlockID, so that has to be set before a choice is
 * handled.
 */
#include "toolkit/gameplay/cosmetics/pop_up_progress_reward.h"

#include "core/ui/pop_up_card.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"
#include "toolkit/gameplay/cosmetics/cosmetic_manager.h"
#include "toolkit/gameplay/cosmetics/progress_reward_item.h"

namespace QVGameplay {

namespace {

// The name is looked up directly under the card, so a button moved into a nested object would no
// longer be found and would stay unconnected.
Button* FindButton(const Transform& root, const char* name) {
    Transform* found = root.Find(std::string("Card/") + name);
    return found ? found->GetGameObject().GetComponent<Button>() : nullptr;
}

// Makes an image whose visible share is set later through SetFillAmount. The bar and the cover
// differ only in colour and fill method.
Image* Filled(Scene& scene, const char* name, Transform* parent, Vec4 color, Image::FillMethod method) {
    Image* image = UiFactory::CreateImage(scene, name, parent, SpriteId::White, color);
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(method);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

void PopUpProgressReward::RegisterTemplate() {
    if (!Templates::Exists(TEMPLATE_PATH)) Templates::Register(TEMPLATE_PATH, BuildPopUpProgressReward);
}

// The item's picture under a cover that sweeps away as it fills, a bar and the percentage below
// it, and the two offers of a full item, hidden until the fill ends.
GameObject* PopUpProgressReward::BuildPopUpProgressReward(Scene& scene, Transform* parent) {
    const QVCore::PopUpCard popup = QVCore::BuildPopUpCard(scene, parent, "PopUpProgressReward", Vec2(900.0f, 1200.0f));
    RectTransform* item = UiFactory::CreateRect(scene, "Item", popup.card);
    item->Pin(Vec2(0.5f, 1.0f), Vec2(820.0f, 700.0f), Vec2(0.0f, -400.0f));
    Transform* itemTransform = &item->GetTransform();

    ProgressRewardItem::Parts parts;
    parts.displayImage = UiFactory::CreateImage(scene, "Display", itemTransform, SpriteId::White, UiPalette::FRIENDLY);
    parts.displayImage->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 1.0f), Vec2(420.0f), Vec2(0.0f, -230.0f));
    parts.fillImageDisplay = Filled(scene, "Cover", itemTransform, UiPalette::UNAFFORDABLE, Image::FillMethod::Radial360);
    // Same placement and size as Display, so that the cover lies exactly over the picture. Change
    // the two together.
    parts.fillImageDisplay->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 1.0f), Vec2(420.0f), Vec2(0.0f, -230.0f));
    parts.fillImageBar = Filled(scene, "Bar", itemTransform, UiPalette::AFFORDABLE, Image::FillMethod::Horizontal);
    parts.fillImageBar->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(700.0f, 50.0f), Vec2(0.0f, 140.0f));
    parts.progressDisplayText = UiFactory::CreateText(scene, "Progress", itemTransform, "", FontStyle::Bold,
                                                      UiPalette::BUTTON_COST_SIZE, UiPalette::TEXT_DARK);
    parts.progressDisplayText->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(700.0f, 80.0f),
                                                                   Vec2(0.0f, 50.0f));
    parts.progressDisplayText->SetRaycastTarget(false);
    // UpdateDisplay puts the rounded number in place of {0}, so a progress of 42 reads 42%.
    parts.percentageFormat = "{0}%";
    // The item gets its images and text straight from parts and needs no lookup by name, unlike
    // the buttons, which Awake finds by their constants.
    item->GetGameObject().AddComponent<ProgressRewardItem>(parts);

    Button* video = UiFactory::CreateButton(scene, REWARDED_VIDEO_BUTTON, popup.card, "CLAIM", UiPalette::AFFORDABLE);
    video->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(760.0f, 140.0f), Vec2(0.0f, 220.0f));
    // Both buttons start inactive, and UnlockedFlow is what turns them on. Until then the player
    // has no offer to press.
    video->GetGameObject().SetActive(false);
    Button* noThanks = UiFactory::CreateButton(scene, NO_THANKS_BUTTON, popup.card, "NO THANKS", UiPalette::UNAFFORDABLE);
    noThanks->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(500.0f, 110.0f), Vec2(0.0f, 70.0f));
    noThanks->GetGameObject().SetActive(false);
    popup.root->AddComponent<PopUpProgressReward>();
    return popup.root;
}

void PopUpProgressReward::Awake() {
    m_progressRewardItem = GetComponentInChildren<ProgressRewardItem>(true);
    m_rewardedVideoButton = FindButton(GetTransform(), REWARDED_VIDEO_BUTTON);
    m_noThanksButton = FindButton(GetTransform(), NO_THANKS_BUTTON);
    if (Button* video = m_rewardedVideoButton.Get()) {
        m_videoToken = video->OnClick().Connect([this] { OnRewardVideoClicked(); });
    }
    if (Button* noThanks = m_noThanksButton.Get()) {
        m_noThanksToken = noThanks->OnClick().Connect([this] { OnNoThanksPressed(); });
    }
}

void PopUpProgressReward::OnDestroy() {
    // Both handlers capture this, so they are disconnected before the pop-up goes away. A button
    // that was not found has no connection to undo.
    if (Button* video = m_rewardedVideoButton.Get()) video->OnClick().Disconnect(m_videoToken);
    if (Button* noThanks = m_noThanksButton.Get()) noThanks->OnClick().Disconnect(m_noThanksToken);
    // The flag is shared by all instances and falls here, not in CloseAndTryCallback, so IsShowing
    // stays true from Config until the object is destroyed, even while the pop-up is closing.
    s_isShowing = false;
    PopUpBase::OnDestroy();
}

void PopUpProgressReward::Config(int levelForOverride, std::function<void(Result)> callback) {
    // Stored first because the failure path below calls it: with no item to show, the caller hears
    // PopupNotShown before Config returns.
    m_levelCompleteCallback = std::move(callback);
    s_isShowing = true;
    // The card names itself in the error when there is no item to show.
    ProgressRewardItem* item = m_progressRewardItem.Get();
    if (!item || !item->Config(levelForOverride)) CloseAndTryCallback(Result::PopupNotShown);
}

void PopUpProgressReward::ProgressFlowComplete(bool hasUnlocked) {
    // Both branches are coroutines run by this component. True leaves the pop-up open until the
    // player chooses, while false ends it after CONTINUE_DELAY.
    StartRoutine(hasUnlocked ? UnlockedFlow() : StillLockedFlow());
}

Routine PopUpProgressReward::UnlockedFlow() {
    if (Button* video = m_rewardedVideoButton.Get()) video->GetGameObject().SetActive(true);
    if (Button* noThanks = m_noThanksButton.Get()) noThanks->GetGameObject().SetActive(true);
    // Nothing is awaited here. The co_return is what makes this function a coroutine, so that it
    // yields a Routine like StillLockedFlow.
    co_return;
}

Routine PopUpProgressReward::StillLockedFlow() {
    co_await Seconds(CONTINUE_DELAY);
    CloseAndTryCallback(Result::RewardInProgress);
}

void PopUpProgressReward::OnNoThanksPressed() {
    // CloseAndTryCallback has its own check, but it comes too late for the lines below: a second
    // press would skip the item and write its progress again.
    if (m_reported) return;
    if (CosmeticManager* cosmetics = CosmeticManager::Instance()) cosmetics->SkipItemWithClientID(m_unlockClientID);
    // Puts the saved progress back to 0, so that the item starts filling afresh if it is offered
    // again. Left at 100, it would be taken as declined and skipped when the card next opens.
    if (ProgressRewardManager* rewards = ProgressRewardManager::Instance()) rewards->UserSkippedReward(m_unlockClientID);
    CloseAndTryCallback(Result::RewardRejected);
}

void PopUpProgressReward::AwardCosmetic(bool /*rewardAd*/) {
    if (m_reported) return;
    // Without an id only the unlock is left out; the result is still reported and the pop-up still
    // closes.
    if (!m_unlockClientID.empty()) {
        if (CosmeticManager* cosmetics = CosmeticManager::Instance()) {
            cosmetics->UnlockItemWithClientID(m_unlockClientID, true);
        }
    }
    CloseAndTryCallback(Result::AdRewardShown);
}

// One outcome per pop-up: a second press, or the timed close after a choice, reports nothing more.
void PopUpProgressReward::CloseAndTryCallback(Result result) {
    if (m_reported) return;
    // Set before the callback runs, so a callback that leads back into this pop-up finds the
    // outcome already taken and cannot report a second one.
    m_reported = true;
    if (m_levelCompleteCallback) m_levelCompleteCallback(result);
    Close();
}

}  // namespace QVGameplay
