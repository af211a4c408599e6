// The screens around the battle, in one look: the scene stays visible behind a dimmed backdrop,
// and a centred white card carries a big caption and one wide button. The level-complete card
// also shows the reward with a coin; after a beat in which the castle is seen falling, it grows in, and its outro ("LevelComplete-Outro") sinks it
// away with the next level being built at its midpoint (the event). The start screen's card sits
// low, so the field above it shows the army waiting.
#include "content/ui/ui_clips.h"
#include "content/ui/ui_content.h"
#include "core/ui/ui_animator.h"
#include "engine/anim/animator.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"
#include "game/screens/level_complete_screen.h"
#include "game/screens/menu_screens.h"

namespace UiContent {
namespace {

constexpr float DIM_ALPHA = 0.45f;
constexpr float OUTRO_SECONDS = 0.5f;
// Where it is drawn, the castle's collapse is seen before the card covers it: the screen is there
// at once, but its card and dimming wait this long before they enter. A headless run has no beat.
constexpr float CARD_BEAT_SECONDS = 0.9f;

struct ResultCard {
    GameObject* root;
    Transform* card;
};

template <class ScreenT>
ResultCard BuildCard(Scene& scene, Transform* parent, const char* name, const char* caption, Vec2 size, float y) {
    RectTransform* rootRect = UiFactory::CreateRect(scene, name, parent);
    rootRect->Stretch();
    GameObject& root = rootRect->GetGameObject();
    root.AddComponent<ScreenT>();
    Image* dim = UiFactory::CreateImage(scene, "Backdrop", &root.GetTransform(), SpriteId::RoundedRect,
                                        Vec4(Vec3(UiPalette::PANEL_SHADOW), DIM_ALPHA));
    dim->GetComponent<RectTransform>()->Stretch(-80, -80, -80, -80);
    Image* card = UiFactory::CreateImage(scene, "Card", &root.GetTransform(), SpriteId::RoundedRect, UiPalette::CARD);
    card->GetComponent<RectTransform>()->Pin(Vec2(0.5f, y), size);
    Text* title = UiFactory::CreateText(scene, "Caption", &card->GetTransform(), caption, FontStyle::Bold, 76.0f,
                                        UiPalette::TEXT_DARK);
    title->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 1.0f), Vec2(size.x - 60.0f, 130.0f), Vec2(0.0f, -90.0f));
    title->SetRaycastTarget(false);
    return {&root, &card->GetTransform()};
}

Button* WideButton(Scene& scene, const char* name, Transform* card, const char* caption, Vec4 colour) {
    Button* button = UiFactory::CreateButton(scene, name, card, caption, colour);
    button->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(760.0f, 150.0f), Vec2(0.0f, 70.0f));
    button->GetComponentInChildren<Text>()->SetFontSize(56.0f);
    return button;
}

// beat: seconds the card waits, not there at all, before it grows in.
AnimationClipPtr CardIntro(const char* name, float beat) {
    auto clip = std::make_shared<AnimationClip>(name, beat + UiClips::ENTER_SECONDS, false);
    Curve grow = UiClips::EaseOut(beat, UiClips::ENTER_SECONDS, 0.7f, 1.0f);
    if (beat > 0.0f) grow.AddKey({beat - 1e-3f, 0.0f, 0.0f, 0.0f});
    clip->AddTrack("Card", AnimProperty::LocalScale, {grow, grow, Curve::Constant(1.0f)});
    clip->AddTrack("Backdrop", AnimProperty::Alpha, {UiClips::EaseOut(beat, UiClips::ENTER_SECONDS, 0.0f, DIM_ALPHA)});
    return clip;
}

AnimationClipPtr CardOutro() {
    auto clip = std::make_shared<AnimationClip>(LevelCompleteScreen::ANIM_OUTRO, OUTRO_SECONDS, false);
    clip->AddTrack("Card", AnimProperty::AnchoredPosition, {Curve::Constant(0.0f), UiClips::EaseOut(0.0f, OUTRO_SECONDS, 0.0f, -1400.0f)});
    clip->AddTrack("Backdrop", AnimProperty::Alpha, {UiClips::EaseOut(0.0f, OUTRO_SECONDS, DIM_ALPHA, 0.0f)});
    clip->AddEvent(OUTRO_SECONDS * 0.5f, "AnimEventOutro_ClearScenario");
    return clip;
}

}  // namespace

GameObject* BuildLevelCompleteScreen(Scene& scene, Transform* parent) {
    static const AnimationClipPtr s_intro = CardIntro("LevelComplete-Intro", 0.0f);
    static const AnimationClipPtr s_introAfterBeat = CardIntro("LevelComplete-IntroAfterBeat", CARD_BEAT_SECONDS);
    static const AnimationClipPtr s_outro = CardOutro();
    const ResultCard result = BuildCard<LevelCompleteScreen>(scene, parent, "LevelCompleteScreen", "LEVEL COMPLETE!",
                                                             Vec2(940.0f, 720.0f), 0.5f);
    Image* coin = UiFactory::CreateImage(scene, "RewardCoin", result.card, SpriteId::Coin, Vec4(1.0f));
    coin->GetComponent<RectTransform>()->Pin(Vec2(0.5f), Vec2(120.0f), Vec2(-150.0f, 30.0f));
    coin->SetRaycastTarget(false);
    Text* money = UiFactory::CreateText(scene, "Reward", result.card, "", FontStyle::Bold, 96.0f, UiPalette::COIN_RIM);
    money->GetComponent<RectTransform>()->Pin(Vec2(0.5f), Vec2(460.0f, 140.0f), Vec2(160.0f, 30.0f));
    money->SetAlignment(TextAnchor::MiddleLeft);
    money->SetEffect(Text::Effect::Outline, UiPalette::TEXT_DARK, UiPalette::OUTLINE_ON_SCENE);   // gold alone is faint on white
    money->SetRaycastTarget(false);
    Button* next = WideButton(scene, LEVEL_COMPLETE_CONTINUE, result.card, "CONTINUE", UiPalette::AFFORDABLE);

    LevelCompleteScreen* screen = result.root->GetComponent<LevelCompleteScreen>();
    next->OnClick().Connect([screen] { screen->ResetGame(); });
    Animator* animator = result.root->AddComponent<Animator>();
    QVCore::UIAnimator* uiAnimator = result.root->AddComponent<QVCore::UIAnimator>();
    UiClips::AddStates(*animator, uiAnimator, {s_intro, s_introAfterBeat, s_outro});
    animator->Play((Presentation::Drawn() ? s_introAfterBeat : s_intro)->Name());
    screen->Wire(uiAnimator, money);
    return result.root;
}

GameObject* BuildGameOverScreen(Scene& scene, Transform* parent) {
    const ResultCard result = BuildCard<GameOverScreen>(scene, parent, "GameOverScreen", "GAME OVER", Vec2(940.0f, 560.0f), 0.5f);
    GameOverScreen* screen = result.root->GetComponent<GameOverScreen>();
    WideButton(scene, GAME_OVER_RESTART, result.card, "PLAY AGAIN", UiPalette::AFFORDABLE)->OnClick().Connect([screen] {
        screen->ResetGame();
    });
    return result.root;
}

GameObject* BuildStartScreen(Scene& scene, Transform* parent) {
    const ResultCard result = BuildCard<StartScreen>(scene, parent, "StartScreen", "STROKEFORGE", Vec2(940.0f, 560.0f), 0.3f);
    Text* hint = UiFactory::CreateText(scene, "Hint", result.card, "Draw a weapon, win the fight", FontStyle::Regular,
                                       UiPalette::SMALL_PRINT_SIZE, UiPalette::TEXT_DARK);
    hint->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 1.0f), Vec2(860.0f, 60.0f), Vec2(0.0f, -190.0f));
    hint->SetRaycastTarget(false);
    StartScreen* screen = result.root->GetComponent<StartScreen>();
    WideButton(scene, START_GAME, result.card, "PLAY", UiPalette::AFFORDABLE)->OnClick().Connect([screen] { screen->StartGame(); });
    return result.root;
}

GameObject* BuildLevelSelectScreen(Scene& scene, Transform* parent) {
    return BuildCard<LevelSelectScreen>(scene, parent, "LevelSelectScreen", "LEVELS", Vec2(940.0f, 400.0f), 0.5f).root;
}

}  // namespace UiContent
