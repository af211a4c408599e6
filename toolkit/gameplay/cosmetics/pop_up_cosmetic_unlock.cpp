/*
 * Builds and runs the pop-up that shows a won cosmetic item. The template function lays out the
 * card, Awake finds its children again by path, and Config then fills them in, so Config has to
 * come after Awake. From there a press of the button or the timed routine ends the pop-up. Both go
 * through TryAwardPrize before Close, and both give up if closing has already begun.
 */
#include "toolkit/gameplay/cosmetics/pop_up_cosmetic_unlock.h"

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

namespace QVGameplay {

namespace {

// Gives null both when the path leads nowhere and when the object there lacks a T, so callers need
// a single check.
template <class T>
T* FindBelow(const Transform& root, const std::string& path) {
    Transform* found = root.Find(path);
    return found ? found->GetGameObject().GetComponent<T>() : nullptr;
}

}  // namespace

// The Exists check makes repeated calls harmless: the path is registered once.
void PopUpCosmeticUnlock::RegisterTemplate() {
    if (!Templates::Exists(TEMPLATE_PATH)) Templates::Register(TEMPLATE_PATH, BuildPopUpCosmeticUnlock);
}

// A card with the item's picture, its name under it and one wide close button.
GameObject* PopUpCosmeticUnlock::BuildPopUpCosmeticUnlock(Scene& scene, Transform* parent) {
    const QVCore::PopUpCard popup = QVCore::BuildPopUpCard(scene, parent, "PopUpCosmeticUnlock", Vec2(900.0f, 1000.0f));
    Image* display = UiFactory::CreateImage(scene, "Display", popup.card, SpriteId::White, UiPalette::FRIENDLY);
    display->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 1.0f), Vec2(420.0f), Vec2(0.0f, -300.0f));
    display->SetRaycastTarget(false);
    Text* name = UiFactory::CreateText(scene, "Name", popup.card, "", FontStyle::Bold, UiPalette::LEVEL_CAPTION_SIZE,
                                       UiPalette::TEXT_DARK);
    name->GetComponent<RectTransform>()->Pin(Vec2(0.5f), Vec2(820.0f, 110.0f), Vec2(0.0f, -120.0f));
    name->SetRaycastTarget(false);
    Button* close = UiFactory::CreateButton(scene, CLOSE_BUTTON, popup.card, "CONTINUE", UiPalette::AFFORDABLE);
    close->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(760.0f, 140.0f), Vec2(0.0f, 60.0f));
    // Added last, when the children that Awake looks up already exist. Their names here must stay
    // in step with the paths there.
    popup.root->AddComponent<PopUpCosmeticUnlock>();
    return popup.root;
}

void PopUpCosmeticUnlock::Awake() {
    m_displayImage = FindBelow<Image>(GetTransform(), "Card/Display");
    m_displayName = FindBelow<Text>(GetTransform(), "Card/Name");
    m_closeButton = FindBelow<Button>(GetTransform(), std::string("Card/") + CLOSE_BUTTON);
    if (Button* button = m_closeButton.Get()) {
        m_clickToken = button->OnClick().Connect([this] { OnCloseButtonPressed(); });
    }
}

void PopUpCosmeticUnlock::OnDestroy() {
    // The handler captures this, so it must be disconnected before the pop-up is gone, in case the
    // button is still there to send a click.
    if (Button* button = m_closeButton.Get()) button->OnClick().Disconnect(m_clickToken);
    PopUpBase::OnDestroy();
}

void PopUpCosmeticUnlock::Config(const CosmeticData& unlockData, std::function<void()> closeCallback, bool autoClose,
                                 bool awardOnClose) {
    // A copy is kept because the award is made later, when the caller's object may no longer
    // exist.
    m_unlockData = unlockData;
    m_closeCallback = std::move(closeCallback);
    m_autoAwardUnlock = awardOnClose;
    if (Image* image = m_displayImage.Get()) image->SetSprite(unlockData.displayImage);
    if (Text* name = m_displayName.Get()) name->SetText(unlockData.localKey);
    if (autoClose) StartRoutine(DelayedClose());
}

void PopUpCosmeticUnlock::OnCloseButtonPressed() {
    if (IsClosing()) return;
    // Ends a waiting DelayedClose before the award. After a press at 1.2 seconds, nothing wakes at
    // 2.0 to award the item again.
    StopAllRoutines();
    TryAwardPrize();
    Close();
}

Routine PopUpCosmeticUnlock::DelayedClose() {
    co_await Seconds(CLOSED_DELAY);
    // The pop-up may have started closing during the wait, so the state is checked again before
    // anything is awarded.
    if (IsClosing()) co_return;
    TryAwardPrize();
    if (m_closeCallback) m_closeCallback();
    Close();
}

void PopUpCosmeticUnlock::TryAwardPrize() {
    // With awardOnClose false the pop-up only presents the item, and the unlock is left to the
    // caller.
    if (!m_autoAwardUnlock) return;
    if (CosmeticManager* cosmetics = CosmeticManager::Instance()) {
        cosmetics->UnlockItemWithClientID(m_unlockData.clientID, true);
    }
}

}  // namespace QVGameplay
