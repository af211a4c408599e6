// The game screen's top band: the settings button at the top left, the level caption centred with
// the stage progress bar under it (a blue fill over a dark track, a white pip at each boundary
// between stages), and the coin counter at the top right in a dark pill, where the kill coins
// fly to. The counter pulses on every change of the balance.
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
#include "game/screens/progress_bar.h"
#include "toolkit/ui/coin_widget.h"
#include "toolkit/ui/settings_button.h"

namespace UiContent {
namespace {

// Shared by the progress bar's track and the coin counter, so both change together.
constexpr Vec4 DARK_PILL = UiPalette::Hex(0x1B2A4A, 0.55f);
constexpr Vec2 BAR_SIZE{460.0f, 34.0f};
constexpr float PULSE_SECONDS = 0.25f;

// The two names are looked up below the object that carries the animator, so they have to match
// the children BuildCoinCounter creates, and the animator has to sit on the pill. The lambda fills
// the clip before the static takes it; later calls return that same finished clip.
AnimationClipPtr CoinPulse() {
    static const AnimationClipPtr s_clip = [] {
        auto clip = std::make_shared<AnimationClip>(GameScreen::ANIM_COIN_PULSE, PULSE_SECONDS, false);
        UiClips::AddPulse(*clip, "CoinIcon", PULSE_SECONDS, 1.25f);
        UiClips::AddPulse(*clip, "CoinCount", PULSE_SECONDS, 1.1f);
        return AnimationClipPtr(clip);
    }();
    return s_clip;
}

// Passed to ProgressBar as a function, so pips are made on its demand and not here. The anchor is
// the middle of the parent's left edge, which makes a pip's x count from the start of the bar; no
// position is set here. At 30 across, a pip fits within the bar's height of 34.
GameObject* BuildPip(Scene& scene, Transform* parent) {
    Image* pip = UiFactory::CreateImage(scene, "Pip", parent, SpriteId::Circle, UiPalette::TEXT_LIGHT);
    RectTransform* rect = pip->GetComponent<RectTransform>();
    rect->SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
    rect->SetSizeDelta(Vec2(30.0f));
    pip->SetRaycastTarget(false);
    return &pip->GetGameObject();
}

void BuildProgressBar(Scene& scene, Transform* root) {
    Image* track = UiFactory::CreateImage(scene, "StageProgress", root, SpriteId::RoundedRect, DARK_PILL);
    RectTransform* trackRect = track->GetComponent<RectTransform>();
    trackRect->Pin(Vec2(0.5f, 1.0f), BAR_SIZE, Vec2(0.0f, -162.0f));
    track->SetRaycastTarget(false);
    Image* fill = UiFactory::CreateImage(scene, "Fill", &track->GetTransform(), SpriteId::White, UiPalette::FRIENDLY);
    // The inset of 6 on each side leaves a fill of 448 by 22 inside the 460 by 34 track, so the
    // dark rim stays visible even when the bar is full.
    fill->GetComponent<RectTransform>()->Stretch(6, 6, 6, 6);
    // The fill method applies only to a Filled image. The amount is not set here; the image goes
    // to ProgressBar below.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    track->GetGameObject().AddComponent<ProgressBar>(trackRect, fill, BuildPip);
}

}  // namespace

// Adds no animator: BuildHud puts the pulse on its own counter, so any other caller gets one that
// stands still unless it does the same. Raycasts are off on each part, so the counter does not
// catch touches.
CoinCounterParts BuildCoinCounter(Scene& scene, Transform* root) {
    Image* pill = UiFactory::CreateImage(scene, "CoinDisplay", root, SpriteId::RoundedRect, DARK_PILL);
    pill->GetComponent<RectTransform>()->Pin(Vec2(1.0f, 1.0f), Vec2(290.0f, 104.0f), Vec2(-40.0f, -60.0f));
    pill->SetRaycastTarget(false);
    Transform* pillTransform = &pill->GetTransform();
    Image* coin = UiFactory::CreateImage(scene, "CoinIcon", pillTransform, SpriteId::Coin, Vec4(1.0f));
    coin->GetComponent<RectTransform>()->Pin(Vec2(0.0f, 0.5f), Vec2(84.0f), Vec2(52.0f, 0.0f));
    coin->SetRaycastTarget(false);
    // The zero is a placeholder; the text is handed to the CoinWidget below, which shows the
    // balance in it.
    Text* count = UiFactory::CreateText(scene, "CoinCount", pillTransform, "0", FontStyle::Bold,
                                        UiPalette::COIN_COUNTER_SIZE, UiPalette::TEXT_LIGHT);
    // Keeps the number clear of the coin on the left: of the pill's 290, 100 and 24 go to the
    // margins and 166 remain for the digits.
    count->GetComponent<RectTransform>()->Stretch(100, 0, 24, 0);
    count->SetAlignment(TextAnchor::MiddleCenter);
    count->SetEffect(Text::Effect::Outline, UiPalette::TEXT_DARK, UiPalette::OUTLINE_ON_SCENE);
    count->SetRaycastTarget(false);
    auto* widget = pill->GetGameObject().AddComponent<QVGameplay::CoinWidget>(count);
    return {&pill->GetGameObject(), &coin->GetGameObject(), widget};
}

// Returns the coin icon itself, not the pill, as the target for flying coins, and the animator
// separately so that the screen can play the pulse. The widget is not passed on, since it lives on
// the pill as a component.
HudParts BuildHud(Scene& scene, Transform* root) {
    // The button's own caption stays empty because the gear is a separate text with its own size
    // and inset.
    Button* settings = UiFactory::CreateButton(scene, SETTINGS_BUTTON, root, "", UiPalette::PANEL);
    settings->GetComponent<RectTransform>()->Pin(Vec2(0.0f, 1.0f), Vec2(120.0f, 120.0f), Vec2(40.0f, -52.0f));
    Text* gear = UiFactory::CreateText(scene, "SettingsIcon", &settings->GetTransform(), "\u2699", FontStyle::Regular, 84.0f,
                                       UiPalette::TEXT_DARK);
    gear->GetComponent<RectTransform>()->Stretch(0, 6, 0, 0);
    // Without this the gear, lying over the button, could take the tap meant for it.
    gear->SetRaycastTarget(false);
    // No click handler is connected here; the button's behaviour is left to this component.
    settings->GetGameObject().AddComponent<QVUserInterface::SettingsButton>();

    // The caption is a placeholder too: the text is returned as levelText and wired into the
    // GameScreen.
    Text* level = UiFactory::CreateText(scene, "LevelCaption", root, "LEVEL 1", FontStyle::Bold,
                                        UiPalette::LEVEL_CAPTION_SIZE, UiPalette::TEXT_LIGHT);
    level->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 1.0f), Vec2(460.0f, 100.0f), Vec2(0.0f, -50.0f));
    level->SetEffect(Text::Effect::Outline, UiPalette::TEXT_DARK, UiPalette::OUTLINE_ON_SCENE);
    level->SetRaycastTarget(false);

    BuildProgressBar(scene, root);

    const CoinCounterParts counter = BuildCoinCounter(scene, root);
    // The animator goes on the pill because the clip's CoinIcon and CoinCount are its direct
    // children. The state is only added, not played, so the counter rests until someone triggers
    // it.
    Animator* pulse = counter.pill->AddComponent<Animator>();
    pulse->AddState(GameScreen::ANIM_COIN_PULSE, CoinPulse());

    return {level, counter.icon, pulse};
}

}  // namespace UiContent
