// The game screen's look, in the portrait layout of the 1080x1920 reference: the battlefield
// stays clear in the middle; the top band carries the settings button, the level caption with
// the stage progress bar under it and the coin counter (where the coins fly to); the drawing card
// fills the lower third; the upgrade panel's control sits at the bottom and the panel rises from
// there. A black sheet over everything fades in and out for a stage restart, with its event at
// the black point.
#include "content/ui/game_screen_parts.h"
#include "content/ui/ui_clips.h"
#include "content/ui/ui_content.h"
#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"
#include "game/screens/game_screen.h"

namespace UiContent {
namespace {

constexpr float FADE_IN = 0.35f;
constexpr float FADE_HOLD = 0.15f;
constexpr float FADE_OUT = 0.4f;

AnimationClipPtr FadeToBlack() {
    static const AnimationClipPtr s_clip = [] {
        auto clip = std::make_shared<AnimationClip>(GameScreen::ANIM_FADE_TO_BLACK, FADE_IN + FADE_HOLD + FADE_OUT, false);
        clip->AddLinearTrack("Black", AnimProperty::Alpha,
                             {{0.0f, Vec4(0.0f)}, {FADE_IN, Vec4(1.0f)}, {FADE_IN + FADE_HOLD, Vec4(1.0f)},
                              {FADE_IN + FADE_HOLD + FADE_OUT, Vec4(0.0f)}});
        clip->AddEvent(FADE_IN, "AnimEventBlackScreen_ResetStage");
        return AnimationClipPtr(clip);
    }();
    return s_clip;
}

}  // namespace

GameObject* BuildGameScreen(Scene& scene, Transform* parent) {
    RectTransform* rootRect = UiFactory::CreateRect(scene, "GameScreen", parent);
    rootRect->Stretch();
    GameObject& root = rootRect->GetGameObject();
    Transform* rootTransform = &root.GetTransform();
    GameScreen* screen = root.AddComponent<GameScreen>();

    const HudParts hud = BuildHud(scene, rootTransform);

    Text* tryAgain = UiFactory::CreateText(scene, TRY_AGAIN_CAPTION, rootTransform, "TRY AGAIN!", FontStyle::Bold, 110.0f,
                                           UiPalette::TEXT_LIGHT);
    tryAgain->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.64f), Vec2(1000.0f, 160.0f));
    tryAgain->SetEffect(Text::Effect::Outline, UiPalette::TEXT_DARK, 5.0f);
    tryAgain->SetRaycastTarget(false);
    tryAgain->GetGameObject().SetActive(false);

    const DrawingCardParts card = BuildDrawingCard(scene, rootTransform);
    const UpgradePanelParts panel = BuildUpgradePanel(scene, rootTransform);

    Image* black = UiFactory::CreateImage(scene, "Black", rootTransform, SpriteId::RoundedRect, Vec4(0.0f, 0.0f, 0.0f, 0.0f));
    black->GetComponent<RectTransform>()->Stretch(-80, -80, -80, -80);
    black->SetRaycastTarget(false);

    Animator* animator = root.AddComponent<Animator>();
    animator->AddState(GameScreen::ANIM_FADE_TO_BLACK, FadeToBlack(), GameScreen::FADE_LAYER);

    panel.openButton->OnClick().Connect([screen] { screen->ToggleUpgradePanel(); });
    panel.closeButton->OnClick().Connect([screen] { screen->ToggleUpgradePanel(); });
    panel.fullscreenButton->OnClick().Connect([screen] { screen->ToggleUpgradePanel(); });

    GameScreen::Wiring wiring;
    wiring.drawingRect = card.drawingRect;
    wiring.touchArea = card.touchArea;
    wiring.tryAgainText = &tryAgain->GetGameObject();
    wiring.drawingAreaText = card.drawingAreaText;
    wiring.upgradePanelAnimator = panel.upgradePanelAnimator;
    wiring.upgradePanelNotification = panel.notification;
    wiring.uiCoin = hud.uiCoin;
    wiring.coinDisplayAnimator = hud.coinDisplayAnimator;
    wiring.drawingAreaAnimator = card.drawingAreaAnimator;
    wiring.levelText = hud.levelText;
    wiring.fullscreenButton = panel.fullscreenButton;
    wiring.ftueArrows = panel.ftueArrows;
    wiring.upgradePanel = panel.upgradePanel;
    wiring.fadeSheet = black;
    screen->Wire(wiring);
    return &root;
}

}  // namespace UiContent
