// GameScreen: the screen shown while a level is played: the level caption, the drawing area (the
// pencil draws in its rectangle), the try-again caption, the upgrade panel with its badge and
// hint arrows, and the coin display. A stroke let go too short puts a hint on the drawing card's
// caption for HINT_SECONDS. It holds no rules of its own: it follows the gameplay
// events, the bank's coin notice and the drawing area's touches, and shows, hides and animates
// its parts. A failed stage is restarted behind a fade to black (the fade's event at the black
// point restarts it), and after repeated failures the panel opens by itself if an upgrade that
// wins battles is affordable. The panel ignores open and close requests while it animates.
//
// While it lives it adds to the driver's `state`:
//     "game_screen": {"try_again": false, "fade": 0.0}
//     "drawing_hint": null
// whether the try-again caption shows, the opacity (0..1) of the black sheet of the restart fade,
// and the hint the drawing card shows in place of its caption ("DRAW A LONGER LINE"), or null.
#pragma once
#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/signal.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/gameplay/touch_area.h"
#include "toolkit/ui/screen.h"

class Animator;
class Button;
class Graphic;
class GameObject;
class StageController;
class Text;

namespace QVCore {
class UIAnimator;
}
namespace QVGameplay {
class UpgradePanelNotification;
}

class GameScreen final : public QVUserInterface::Screen {
public:
    static constexpr const char* UPGRADE_PANEL_OUTRO = "UpgradePanel-Outro";
    static constexpr const char* UPGRADE_PANEL_INTRO = "UpgradePanel-Intro";
    static constexpr const char* ANIM_COIN_PULSE = "GSCoin-Pulse";
    static constexpr const char* ANIM_DRAWING_AREA_IDLE = "DrawingArea-Idle";
    static constexpr const char* ANIM_DRAWING_AREA_TUTORIAL = "DrawingArea-Tutorial";
    static constexpr const char* ANIM_DRAWING_AREA_OUTRO = "DrawingArea-Outro";
    static constexpr const char* ANIM_FADE_TO_BLACK = "FadeToBlack";   // layer 1 of the screen's animator
    static constexpr int FADE_LAYER = 1;
    static constexpr const char* LEVEL_FORMAT = "LEVEL {0}";
    static constexpr const char* DEATH_TUTORIAL_TEXT = "Try Drawing A Different Weapon";
    static constexpr const char* SHORT_STROKE_HINT = "DRAW A LONGER LINE";
    static constexpr float HINT_SECONDS = 1.6f;   // real time the hint stays on the drawing card

    struct Wiring {
        RectTransform* drawingRect = nullptr;
        QVGameplay::TouchArea* touchArea = nullptr;
        GameObject* tryAgainText = nullptr;
        Text* drawingAreaText = nullptr;
        QVCore::UIAnimator* upgradePanelAnimator = nullptr;
        QVGameplay::UpgradePanelNotification* upgradePanelNotification = nullptr;
        GameObject* uiCoin = nullptr;
        Animator* coinDisplayAnimator = nullptr;
        QVCore::UIAnimator* drawingAreaAnimator = nullptr;
        Text* levelText = nullptr;
        Button* fullscreenButton = nullptr;
        std::array<GameObject*, 3> ftueArrows{};   // army_size, power, offline_earnings
        GameObject* upgradePanel = nullptr;
        Graphic* fadeSheet = nullptr;   // the black sheet that "FadeToBlack" animates
    };

    static void RegisterAnimationEvents();

    void Wire(const Wiring& wiring);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    RectTransform* GetRect() const { return m_drawingRect.Get(); }
    void ToggleUpgradePanel();
    void AnimEventBlackScreen_ResetStage();

    bool UpgradePanelActive() const { return m_upgradePanelActive; }
    bool CanOpenCloseUpgradePanel() const { return m_canOpenCloseUpgradePanel; }
    bool MidBattle() const { return m_midBatle; }

private:
    void OnWeaponCreated(GameObject* weapon, float weight);
    void OnStageStarted(StageController* stage);
    void OnStageFailed(StageController* stage);
    void OnBattleStart();
    void OnStageReset(StageController* stage);
    void OnFriendlyReplaced();
    void OnMoneyChanged(int64_t money);
    void OnTouch(QVGameplay::TouchArea::PressType press);
    void OnStrokeRejected();
    void EndHint();
    void UpdateFTUEArrows(bool disableAll);
    void SetDrawingAreaShown(bool shown);
    void SetPanelShown(bool shown);
    void PlayDrawingArea(const char* state);
    void FillDriverState(nlohmann::json& state) const;

    Ref<RectTransform> m_drawingRect;
    Ref<QVGameplay::TouchArea> m_touchArea;
    Ref<GameObject> m_tryAgainText;
    Ref<Text> m_drawingAreaText;
    Ref<QVCore::UIAnimator> m_upgradePanelAnimator;
    Ref<QVGameplay::UpgradePanelNotification> m_upgradePanelNotification;
    Ref<GameObject> m_uiCoin;
    Ref<Animator> m_coinDisplayAnimator;
    Ref<QVCore::UIAnimator> m_drawingAreaAnimator;
    Ref<Text> m_levelText;
    Ref<Button> m_fullscreenButton;
    std::array<Ref<GameObject>, 3> m_ftueArrows;
    Ref<GameObject> m_upgradePanel;
    Ref<Graphic> m_fadeSheet;
    bool m_upgradePanelActive = false;
    bool m_canOpenCloseUpgradePanel = true;
    Ref<Animator> m_gameScreenAnimator;
    bool m_midBatle = false;
    std::string m_captionBeforeHint;
    bool m_hinting = false;
    float m_hintLeft = 0.0f;   // seconds the hint still shows

    Signal<int64_t>::Token m_moneyToken = 0;
    Signal<const std::string&>::Token m_upgradedToken = 0;
    QVGameplay::TouchArea::InputEvent::Token m_touchToken = 0;
    uint64_t m_stateToken = 0;
};
