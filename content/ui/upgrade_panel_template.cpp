// The upgrade panel: the "UPGRADES" control at the bottom centre with its red badge, and the panel
// that rises from the bottom over a dimmed screen: a white card with three large buttons side by
// side, one per upgrade (named by the upgrade's key), each showing the name, the level, the value
// and the cost with a coin. A button is green while affordable, grey while not and gold at its
// cap, where the cost gives way to "MAX"; it squashes when pressed. A press beside the open
// panel closes it. A gold arrow bounces over each
// affordable upgrade while the panel is open, and a "NEW" tag marks one worth a first look.
#include "content/ui/game_screen_parts.h"
#include "content/ui/ui_clips.h"
#include "content/ui/ui_content.h"
#include "core/ui/ui_animator.h"
#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"
#include "game/screens/game_screen.h"
#include "toolkit/ui/upgrade_button.h"
#include "toolkit/ui/upgrade_panel_notification.h"

namespace UiContent {
namespace {

using QVGameplay::UpgradeButton;

constexpr Vec2 PANEL_SIZE{1040.0f, 780.0f};
constexpr float PANEL_OPEN_Y = 40.0f;
constexpr float PANEL_CLOSED_Y = -PANEL_SIZE.y - 60.0f;   // wholly below the screen, arrows and all
constexpr Vec2 BUTTON_SIZE{316.0f, 420.0f};
constexpr float BUTTON_GAP = 340.0f;
constexpr float BACKDROP_ALPHA = 0.45f;
constexpr const char* KEYS[] = {"army_size", "power", "offline_earnings"};

AnimationClipPtr PanelMove(const char* name, bool opening) {
    const float seconds = opening ? UiClips::ENTER_SECONDS : UiClips::LEAVE_SECONDS;
    auto clip = std::make_shared<AnimationClip>(name, seconds, false);
    const float from = opening ? PANEL_CLOSED_Y : PANEL_OPEN_Y;
    const float to = opening ? PANEL_OPEN_Y : PANEL_CLOSED_Y;
    clip->AddTrack("UpgradePanel", AnimProperty::AnchoredPosition, {Curve::Constant(0.0f), UiClips::EaseOut(0.0f, seconds, from, to)});
    const float fromScale = opening ? 1.0f : 0.0f;
    const Curve open = UiClips::EaseOut(0.0f, seconds * 0.6f, fromScale, 1.0f - fromScale);
    clip->AddTrack(UPGRADE_PANEL_OPEN, AnimProperty::LocalScale, {open, open, Curve::Constant(1.0f)});
    // The backdrop dims the screen while the panel is up and is switched off once it is down, so
    // that a closed panel leaves every press to what lies beneath.
    clip->AddTrack(UPGRADE_PANEL_BACKDROP, AnimProperty::Alpha,
                   {UiClips::EaseOut(0.0f, seconds, opening ? 0.0f : BACKDROP_ALPHA, opening ? BACKDROP_ALPHA : 0.0f)});
    clip->AddLinearTrack(UPGRADE_PANEL_BACKDROP, AnimProperty::Active, {{0.0f, Vec4(1.0f)}, {seconds, Vec4(opening ? 1.0f : 0.0f)}});
    return clip;
}

AnimationClipPtr ButtonState(const char* name, Vec4 colour, bool capped) {
    auto clip = std::make_shared<AnimationClip>(name, 0.01f, false);
    clip->AddLinearTrack("", AnimProperty::Color, {{0.0f, colour}});
    clip->AddLinearTrack("CostPill", AnimProperty::Active, {{0.0f, Vec4(capped ? 0.0f : 1.0f)}});
    clip->AddLinearTrack("MaxTag", AnimProperty::Active, {{0.0f, Vec4(capped ? 1.0f : 0.0f)}});
    return clip;
}

AnimationClipPtr ButtonPress() {
    auto clip = std::make_shared<AnimationClip>(UpgradeButton::ANIM_PRESS, 0.18f, false);
    UiClips::AddPulse(*clip, "", 0.18f, 0.9f);
    return clip;
}

AnimationClipPtr Bounce() {
    auto clip = std::make_shared<AnimationClip>("Bounce", 0.8f, true);
    clip->AddTrack("Arrow", AnimProperty::AnchoredPosition,
                   {Curve::Constant(0.0f), Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.4f, 30.0f, 0.0f, 0.0f}, {0.8f, 0.0f, 0.0f, 0.0f}})});
    return clip;
}

Text* Label(Scene& scene, const char* name, Transform* parent, const char* text, float size, Vec2 anchor, Vec2 box, Vec2 offset) {
    Text* label = UiFactory::CreateText(scene, name, parent, text, FontStyle::Bold, size, UiPalette::TEXT_LIGHT);
    label->GetComponent<RectTransform>()->Pin(anchor, box, offset);
    label->SetEffect(Text::Effect::Outline, UiPalette::TEXT_DARK, UiPalette::OUTLINE_ON_SCENE);
    label->SetRaycastTarget(false);
    return label;
}

GameObject* BuildUpgradeButton(Scene& scene, const char* key, Transform* parent, float x) {
    static const AnimationClipPtr s_default = ButtonState(UpgradeButton::ANIM_DEFAULT, UiPalette::AFFORDABLE, false);
    static const AnimationClipPtr s_disabled = ButtonState(UpgradeButton::ANIM_DISABLED, UiPalette::UNAFFORDABLE, false);
    static const AnimationClipPtr s_max = ButtonState(UpgradeButton::ANIM_MAX, UiPalette::MAXIMUM, true);
    static const AnimationClipPtr s_press = ButtonPress();

    Button* button = UiFactory::CreateButton(scene, key, parent, "", UiPalette::UNAFFORDABLE);
    button->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), BUTTON_SIZE, Vec2(x, 60.0f));
    // The state colours say enough; the press tint would only muddy the gold.
    button->SetColors({Vec4(1.0f), Vec4(0.9f, 0.9f, 0.9f, 1.0f), Vec4(1.0f)});
    Transform* t = &button->GetTransform();

    UpgradeButton::Wiring wiring;
    wiring.button = button;
    wiring.name = Label(scene, "Name", t, "", UiPalette::BUTTON_TITLE_SIZE, Vec2(0.5f, 1.0f), Vec2(300.0f, 70.0f), Vec2(0.0f, -50.0f));
    wiring.level = Label(scene, "Level", t, "", UiPalette::SMALL_PRINT_SIZE, Vec2(0.5f, 1.0f), Vec2(300.0f, 50.0f), Vec2(0.0f, -110.0f));
    wiring.value = Label(scene, "Value", t, "", 64.0f, Vec2(0.5f), Vec2(300.0f, 90.0f), Vec2(0.0f, 10.0f));

    Image* pill = UiFactory::CreateImage(scene, "CostPill", t, SpriteId::RoundedRect, UiPalette::Hex(0x1B2A4A, 0.45f));
    pill->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(280.0f, 96.0f), Vec2(0.0f, 70.0f));
    pill->SetRaycastTarget(false);
    Image* coin = UiFactory::CreateImage(scene, "CoinIcon", &pill->GetTransform(), SpriteId::Coin, Vec4(1.0f));
    coin->GetComponent<RectTransform>()->Pin(Vec2(0.0f, 0.5f), Vec2(64.0f), Vec2(44.0f, 0.0f));
    coin->SetRaycastTarget(false);
    wiring.cost = Label(scene, "Cost", &pill->GetTransform(), "", UiPalette::BUTTON_COST_SIZE, Vec2(0.5f), Vec2(200.0f, 80.0f), Vec2(30.0f, 0.0f));

    Label(scene, "MaxTag", t, "MAX", 56.0f, Vec2(0.5f, 0.0f), Vec2(280.0f, 96.0f), Vec2(0.0f, 70.0f))->GetGameObject().SetActive(false);

    Image* tag = UiFactory::CreateImage(scene, "NewTag", t, SpriteId::RoundedRect, UiPalette::ENEMY);
    tag->GetComponent<RectTransform>()->Pin(Vec2(0.0f, 1.0f), Vec2(112.0f, 52.0f), Vec2(-14.0f, 26.0f));
    tag->SetRaycastTarget(false);
    Label(scene, "NewTagCaption", &tag->GetTransform(), "NEW", UiPalette::SMALL_PRINT_SIZE, Vec2(0.5f), Vec2(120.0f, 56.0f), Vec2(0.0f));
    tag->GetGameObject().SetActive(false);
    wiring.ftueUpgradeArrow = &tag->GetGameObject();

    Animator* animator = button->GetGameObject().AddComponent<Animator>();
    QVCore::UIAnimator* uiAnimator = button->GetGameObject().AddComponent<QVCore::UIAnimator>();
    UiClips::AddStates(*animator, uiAnimator, {s_default, s_disabled, s_max, s_press});
    wiring.uiAnimator = uiAnimator;
    button->GetGameObject().AddComponent<UpgradeButton>(key, wiring);
    return &button->GetGameObject();
}

GameObject* BuildHintArrow(Scene& scene, Transform* parent, float x) {
    static const AnimationClipPtr s_bounce = Bounce();
    // Inside the card, between the title and its button, so a closed panel takes it off the
    // screen with it; the arrow inside bobs, its holder stays put.
    RectTransform* holder = UiFactory::CreateRect(scene, "HintArrow", parent);
    holder->Pin(Vec2(0.5f, 1.0f), Vec2(100.0f), Vec2(x, -165.0f));
    Image* arrow = UiFactory::CreateImage(scene, "Arrow", &holder->GetTransform(), SpriteId::ArrowDown, UiPalette::MAXIMUM);
    arrow->GetComponent<RectTransform>()->Stretch();
    arrow->SetRaycastTarget(false);
    Animator* animator = holder->GetGameObject().AddComponent<Animator>();
    animator->AddState(s_bounce->Name(), s_bounce);
    animator->Play(s_bounce->Name());
    holder->GetGameObject().SetActive(false);
    return &holder->GetGameObject();
}

}  // namespace

UpgradePanelParts BuildUpgradePanel(Scene& scene, Transform* root) {
    static const AnimationClipPtr s_intro = PanelMove(GameScreen::UPGRADE_PANEL_INTRO, true);
    static const AnimationClipPtr s_outro = PanelMove(GameScreen::UPGRADE_PANEL_OUTRO, false);

    RectTransform* holder = UiFactory::CreateRect(scene, "UpgradePanelRoot", root);
    holder->Stretch();
    Transform* holderTransform = &holder->GetTransform();

    Button* backdrop = UiFactory::CreateButton(scene, UPGRADE_PANEL_BACKDROP, holderTransform, "", Vec4(Vec3(UiPalette::PANEL_SHADOW), 0.0f));
    backdrop->GetComponent<RectTransform>()->Stretch(-80, -80, -80, -80);
    backdrop->SetColors({Vec4(1.0f), Vec4(1.0f), Vec4(1.0f)});
    backdrop->SetInteractable(false);
    backdrop->GetGameObject().SetActive(false);

    Image* card = UiFactory::CreateImage(scene, "UpgradePanel", holderTransform, SpriteId::RoundedRect, UiPalette::PANEL);
    card->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), PANEL_SIZE, Vec2(0.0f, PANEL_CLOSED_Y));
    Transform* cardTransform = &card->GetTransform();
    Text* title = UiFactory::CreateText(scene, "Title", cardTransform, "UPGRADES", FontStyle::Bold, 56.0f, UiPalette::TEXT_DARK);
    title->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 1.0f), Vec2(600.0f, 90.0f), Vec2(0.0f, -60.0f));
    title->SetRaycastTarget(false);
    // A drawn close mark: a letter "X" sits off centre in its font and reads as text.
    Button* close = UiFactory::CreateButton(scene, UPGRADE_PANEL_CLOSE, cardTransform, "", UiPalette::ENEMY);
    close->GetComponent<RectTransform>()->Pin(Vec2(1.0f, 1.0f), Vec2(100.0f, 100.0f), Vec2(-70.0f, -60.0f));
    Image* cross = UiFactory::CreateImage(scene, "CloseMark", &close->GetTransform(), SpriteId::Cross, UiPalette::TEXT_LIGHT);
    cross->GetComponent<RectTransform>()->Pin(Vec2(0.5f), Vec2(56.0f));
    cross->SetRaycastTarget(false);

    RectTransform* buttons = UiFactory::CreateRect(scene, "Buttons", cardTransform);
    buttons->Stretch();
    UpgradePanelParts parts{};
    for (int i = 0; i < 3; ++i) {
        const float x = static_cast<float>(i - 1) * BUTTON_GAP;
        BuildUpgradeButton(scene, KEYS[i], &buttons->GetTransform(), x);
        parts.ftueArrows[static_cast<size_t>(i)] = BuildHintArrow(scene, cardTransform, x);
    }

    Button* open = UiFactory::CreateButton(scene, UPGRADE_PANEL_OPEN, holderTransform, "UPGRADES", UiPalette::FRIENDLY);
    open->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(520.0f, 150.0f), Vec2(0.0f, 70.0f));
    Image* badge = UiFactory::CreateImage(scene, "UpgradeBadge", &open->GetTransform(), SpriteId::Circle, UiPalette::ENEMY);
    badge->GetComponent<RectTransform>()->Pin(Vec2(1.0f, 1.0f), Vec2(72.0f), Vec2(22.0f, 22.0f));
    badge->SetRaycastTarget(false);
    Text* mark = Label(scene, "UpgradeBadgeMark", &badge->GetTransform(), "!", 48.0f, Vec2(0.5f), Vec2(72.0f), Vec2(0.0f));

    Animator* animator = holder->GetGameObject().AddComponent<Animator>();
    QVCore::UIAnimator* uiAnimator = holder->GetGameObject().AddComponent<QVCore::UIAnimator>();
    UiClips::AddStates(*animator, uiAnimator, {s_intro, s_outro});

    parts.upgradePanel = &holder->GetGameObject();
    parts.upgradePanelAnimator = uiAnimator;
    parts.notification = badge->GetGameObject().AddComponent<QVGameplay::UpgradePanelNotification>(badge, mark);
    parts.fullscreenButton = backdrop;
    parts.openButton = open;
    parts.closeButton = close;
    return parts;
}

}  // namespace UiContent
