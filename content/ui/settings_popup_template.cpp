// The settings pop-up's look: the shared pop-up card with a "SETTINGS" caption, one row per
// switch (its name on the left, the toggle on the right), and a wide close button. The haptics
// row is a group of its own, so the pop-up can hide it on a device that cannot vibrate. The
// feedback and privacy controls are built, as the pop-up expects them, and it hides them.
#include "content/ui/toggle_switch.h"
#include "content/ui/ui_content.h"
#include "core/ui/pop_up_card.h"
#include "core/ui/ui_animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"
#include "engine/ui/vertical_layout_group.h"
#include "toolkit/ui/pop_up_settings.h"

namespace UiContent {
namespace {

using QVUserInterface::PopUpSettings;

constexpr Vec2 CARD_SIZE{900.0f, 760.0f};
constexpr Vec2 ROW_SIZE{760.0f, 130.0f};

// A row of the card: the caption on the left and the toggle on the right.
struct SwitchRowParts {
    Button* toggle;
    GameObject* row;
};

SwitchRowParts SwitchRow(Scene& scene, const char* rowName, const char* caption, const char* toggleName, Transform* card,
                         float top) {
    RectTransform* rect = UiFactory::CreateRect(scene, rowName, card);
    rect->Pin(Vec2(0.5f, 1.0f), ROW_SIZE, Vec2(0.0f, top));
    Text* label = UiFactory::CreateText(scene, std::string(rowName) + "Caption", &rect->GetTransform(), caption,
                                        FontStyle::Bold, UiPalette::BUTTON_COST_SIZE, UiPalette::TEXT_DARK);
    label->GetComponent<RectTransform>()->Stretch(0, 0, 220, 0);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetRaycastTarget(false);
    Button* toggle = CreateToggleSwitch(scene, toggleName, &rect->GetTransform());
    toggle->GetComponent<RectTransform>()->SetAnchors(Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f));
    toggle->GetComponent<RectTransform>()->SetPivot(Vec2(1.0f, 0.5f));
    return {toggle, &rect->GetGameObject()};
}

Button* SmallLink(Scene& scene, const char* name, const char* caption, Transform* card, float x) {
    Button* button = UiFactory::CreateButton(scene, name, card, caption, UiPalette::UNAFFORDABLE);
    button->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(340.0f, 90.0f), Vec2(x, 210.0f));
    return button;
}

}  // namespace

GameObject* BuildPopUpSettings(Scene& scene, Transform* parent) {
    const QVCore::PopUpCard frame = QVCore::BuildPopUpCard(scene, parent, "PopUpSettings", CARD_SIZE);
    PopUpSettings* popup = frame.root->AddComponent<PopUpSettings>();
    // The card stacks its rows and keeps the stack centred, so a hidden haptics row leaves no hole.
    VerticalLayoutGroup* stack = frame.card->GetGameObject().AddComponent<VerticalLayoutGroup>();
    stack->SetChildAlignment(TextAnchor::MiddleCenter);
    stack->SetSpacing(36.0f);

    Text* caption = UiFactory::CreateText(scene, "Caption", frame.card, "SETTINGS", FontStyle::Bold,
                                          UiPalette::LEVEL_CAPTION_SIZE, UiPalette::TEXT_DARK);
    caption->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 1.0f), Vec2(820.0f, 110.0f), Vec2(0.0f, -40.0f));
    caption->SetRaycastTarget(false);

    Button* sound = SwitchRow(scene, "SoundRow", "SOUND", SOUND_TOGGLE, frame.card, -170.0f).toggle;
    const SwitchRowParts haptic = SwitchRow(scene, "HapticsRow", "VIBRATION", HAPTICS_TOGGLE, frame.card, -320.0f);
    Button* feedback = SmallLink(scene, "SettingsFeedback", "FEEDBACK", frame.card, -190.0f);
    Button* privacy = SmallLink(scene, "SettingsPrivacy", "PRIVACY", frame.card, 190.0f);

    Button* close = UiFactory::CreateButton(scene, SETTINGS_CLOSE, frame.card, "CLOSE", UiPalette::AFFORDABLE);
    close->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(760.0f, 140.0f), Vec2(0.0f, 60.0f));

    // The buttons die with the pop-up, so their connections need no tokens.
    sound->OnClick().Connect([popup] { popup->OnSoundTogglePressed(); });
    haptic.toggle->OnClick().Connect([popup] { popup->OnHapticTogglePressed(); });
    feedback->OnClick().Connect([popup] { popup->OnEmailPressed(); });
    privacy->OnClick().Connect([popup] { popup->OnPrivacyPolicyPressed(); });
    close->OnClick().Connect([popup] { popup->OnClosePressed(); });

    popup->Wire({sound->GetComponent<QVCore::UIAnimator>(), haptic.row, haptic.toggle->GetComponent<QVCore::UIAnimator>(),
                 &feedback->GetGameObject(), &privacy->GetGameObject()});
    return frame.root;
}

}  // namespace UiContent
