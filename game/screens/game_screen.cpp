/*
 * Turns gameplay events, bank notices and touches into changes of the screen's parts. Awake
 * subscribes the handlers and OnDestroy undoes it, while Wire supplies the parts they act on. Two
 * flags tie the handlers together: m_midBatle, set when a battle starts and cleared when the stage
 * starts, fails or resets, and m_upgradePanelActive, which changes once a panel animation has
 * finished. Both decide when the drawing area may be seen. A reset runs through the fade to
 * AnimEventBlackScreen_ResetStage, which restarts the stage and may open the panel through
 * ToggleUpgradePanel.
 */
#include "game/screens/game_screen.h"

#include "core/qorvin.h"
#include "core/ui/ui_animator.h"
#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/base/game_clock.h"
#include "engine/drive/automation.h"
#include "engine/scene/game_object.h"
#include "engine/text/number_format.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/client_game_settings.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/project_upgrades.h"
#include "game/screens/level_flow.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"
#include "toolkit/gameplay/progression/simple_bank.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay.h"
#include "toolkit/ui/upgrade_panel_notification.h"

using QVCore::Qorvin;
using QVGameplay::SimpleBank;
using QVGameplay::TouchArea;
using QVGameplay::UpgradeManager;

namespace {

// Answers false when either manager is absent, so nothing is advertised as affordable before both
// exist.
bool CanAffordNext(std::string_view upgrade) {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    const SimpleBank* bank = SimpleBank::Instance();
    return upgrades && bank && bank->CanAfford(upgrades->GetCost(upgrade, -1));
}

}  // namespace

void GameScreen::RegisterAnimationEvents() {
    // Binds the event name to the method. OnStageReset depends on this when a fade is authored,
    // because it then leaves the restart to the event.
    AnimationEvents::Register<GameScreen>("AnimEventBlackScreen_ResetStage", &GameScreen::AnimEventBlackScreen_ResetStage);
}

// Any pointer may be left null: the handlers test each part before using it and skip the ones that
// are absent.
void GameScreen::Wire(const Wiring& wiring) {
    m_drawingRect = wiring.drawingRect;
    m_touchArea = wiring.touchArea;
    m_tryAgainText = wiring.tryAgainText;
    m_drawingAreaText = wiring.drawingAreaText;
    m_upgradePanelAnimator = wiring.upgradePanelAnimator;
    m_upgradePanelNotification = wiring.upgradePanelNotification;
    m_uiCoin = wiring.uiCoin;
    m_coinDisplayAnimator = wiring.coinDisplayAnimator;
    m_drawingAreaAnimator = wiring.drawingAreaAnimator;
    m_levelText = wiring.levelText;
    m_fullscreenButton = wiring.fullscreenButton;
    for (size_t i = 0; i < m_ftueArrows.size(); ++i) m_ftueArrows[i] = wiring.ftueArrows[i];
    m_upgradePanel = wiring.upgradePanel;
    m_fadeSheet = wiring.fadeSheet;
}

void GameScreen::Awake() {
    GameplayEvents::WeaponCreatedEvent.Subscribe<&GameScreen::OnWeaponCreated>(this);
    GameplayEvents::StageStartedEvent.Subscribe<&GameScreen::OnStageStarted>(this);
    GameplayEvents::StageFailedEvent.Subscribe<&GameScreen::OnStageFailed>(this);
    GameplayEvents::BattleStartEvent.Subscribe<&GameScreen::OnBattleStart>(this);
    GameplayEvents::StageResetEvent.Subscribe<&GameScreen::OnStageReset>(this);
    GameplayEvents::StrokeRejectedEvent.Subscribe<&GameScreen::OnStrokeRejected>(this);
    GameplayEvents::FriendlyReplacedEvent.Subscribe<&GameScreen::OnFriendlyReplaced>(this);
    // Lambdas cannot be named again when unsubscribing, so each connection's token is kept for
    // OnDestroy.
    m_moneyToken = SimpleBank::MoneyValueChanged.Connect([this](int64_t money) { OnMoneyChanged(money); });
    // A purchase pays before it raises the level, so the coin notice finds the old price: the
    // arrows are set again once the new price can be read.
    m_upgradedToken = UpgradeManager::UpgradeUpgraded.Connect([this](const std::string&) { UpdateFTUEArrows(false); });
    m_touchToken = TouchArea::Input().Connect([this](TouchArea::PressType press) { OnTouch(press); });
    m_stateToken = Automation::AddStateSection([this](nlohmann::json& state) { FillDriverState(state); });
}

// Every subscription made in Awake refers to this object, so each needs its counterpart here; one
// left behind would call into a destroyed screen. The base class is torn down last.
void GameScreen::OnDestroy() {
    GameplayEvents::WeaponCreatedEvent.Unsubscribe<&GameScreen::OnWeaponCreated>(this);
    GameplayEvents::StageStartedEvent.Unsubscribe<&GameScreen::OnStageStarted>(this);
    GameplayEvents::StageFailedEvent.Unsubscribe<&GameScreen::OnStageFailed>(this);
    GameplayEvents::BattleStartEvent.Unsubscribe<&GameScreen::OnBattleStart>(this);
    GameplayEvents::StageResetEvent.Unsubscribe<&GameScreen::OnStageReset>(this);
    GameplayEvents::StrokeRejectedEvent.Unsubscribe<&GameScreen::OnStrokeRejected>(this);
    GameplayEvents::FriendlyReplacedEvent.Unsubscribe<&GameScreen::OnFriendlyReplaced>(this);
    SimpleBank::MoneyValueChanged.Disconnect(m_moneyToken);
    UpgradeManager::UpgradeUpgraded.Disconnect(m_upgradedToken);
    TouchArea::Input().Disconnect(m_touchToken);
    Automation::RemoveStateSection(m_stateToken);
    Screen::OnDestroy();
}

void GameScreen::Start() {
    SetDrawingAreaShown(true);
    if (Text* level = m_levelText.Get()) {
        // Levels count from zero, so level 0 is shown as "LEVEL 1".
        level->SetText(NumberFormat::Substitute(LEVEL_FORMAT, std::to_string(QVGameplay::GameProgressManager::CurrentLevel() + 1)));
    }
    // Stays empty if the screen has no animator, which sends OnStageReset down its immediate path.
    m_gameScreenAnimator = GetComponent<Animator>();
}

// --- parts ----------------------------------------------------------------------------------------

void GameScreen::SetDrawingAreaShown(bool shown) {
    if (RectTransform* rect = m_drawingRect.Get()) rect->GetGameObject().SetActive(shown);
}

void GameScreen::SetPanelShown(bool shown) {
    if (GameObject* panel = m_upgradePanel.Get()) panel->SetActive(shown);
    // The badge is switched along with the panel, through its own object, so the two appear and
    // vanish together.
    if (QVGameplay::UpgradePanelNotification* badge = m_upgradePanelNotification.Get()) badge->GetGameObject().SetActive(shown);
}

void GameScreen::PlayDrawingArea(const char* state) {
    if (QVCore::UIAnimator* animator = m_drawingAreaAnimator.Get()) animator->PlayAnimation(state);
}

void GameScreen::UpdateFTUEArrows(bool disableAll) {
    // The order must match ftueArrows in Wiring, since arrow i is lit by the price of upgrade i.
    static constexpr std::string_view UPGRADES[] = {ProjectUpgrades::ARMY_SIZE, ProjectUpgrades::POWER,
                                               ProjectUpgrades::OFFLINE_EARNINGS};
    for (size_t i = 0; i < m_ftueArrows.size(); ++i) {
        // Each arrow is set on every call, not just lit, so one whose upgrade has become too dear
        // goes out again.
        if (GameObject* arrow = m_ftueArrows[i].Get()) arrow->SetActive(!disableAll && CanAffordNext(UPGRADES[i]));
    }
}

void GameScreen::FillDriverState(nlohmann::json& state) const {
    const GameObject* tryAgain = m_tryAgainText.Get();
    const Graphic* sheet = m_fadeSheet.Get();
    // Both values take parent objects into account: a caption under a hidden parent reports false,
    // and a sheet that is inactive reports 0 whatever alpha its colour holds. Unwired parts report
    // the same.
    state["game_screen"] = {{"try_again", tryAgain && tryAgain->ActiveInHierarchy()},
                            {"fade", sheet && sheet->GetGameObject().ActiveInHierarchy() ? sheet->Color().a : 0.0f}};
    state["drawing_hint"] = m_hinting ? nlohmann::json(SHORT_STROKE_HINT) : nlohmann::json(nullptr);
}

// --- events -----------------------------------------------------------------------------------------

void GameScreen::OnWeaponCreated(GameObject*, float) { SetDrawingAreaShown(!LevelFlow::AllAlivePlayersHaveWeapons()); }

// Mid-battle the drawing area has slid away; it comes back home for the replacements to be armed,
// whose last weapon starts the battle again and sends it off as before.
void GameScreen::OnFriendlyReplaced() {
    // There is nothing to arm when everyone still has a weapon, and an open panel takes the place
    // of the drawing area.
    if (LevelFlow::AllAlivePlayersHaveWeapons() || m_upgradePanelActive) return;
    SetDrawingAreaShown(true);
    PlayDrawingArea(ANIM_DRAWING_AREA_IDLE);
}

void GameScreen::OnStageStarted(StageController*) {
    // After a stage that everyone survived this whole block is skipped: the panel and drawing area
    // stay as they were, and just the caption and battle flag below are reset.
    if (!LevelFlow::DidAllSurviveLastStage()) {
        SetPanelShown(true);
        // A purchase from the open panel can restart the stage; the area stays under the panel,
        // hidden, until the panel closes and shows it again.
        SetDrawingAreaShown(!m_upgradePanelActive);
        // Each tutorial plays once, guarded by its own stored flag. On a first run the basic one
        // plays and sets FTUE_FINISHED; later starts play idle until one follows a stage in which
        // a friendly fell, which plays the second and sets FAIL_FTUE_FINISHED; from then on it is
        // idle.
        if (!Qorvin::GetBool(BucketGameplay::FTUE_FINISHED, false)) {
            PlayDrawingArea(ANIM_DRAWING_AREA_TUTORIAL);
            Qorvin::SetBool(BucketGameplay::FTUE_FINISHED, true);
        } else if (Qorvin::GetBool(BucketGameplay::FAIL_FTUE_FINISHED, false) ||
                   !LevelFlow::DidAFriendlyFallLastStage()) {
            // The second tutorial answers a loss; a new level or a restart for a bigger army waits.
            PlayDrawingArea(ANIM_DRAWING_AREA_IDLE);
        } else {
            PlayDrawingArea(ANIM_DRAWING_AREA_TUTORIAL);
            // The hint must end before the caption changes. Otherwise its expiry would put the
            // older saved caption back over the tutorial text.
            EndHint();
            if (Text* caption = m_drawingAreaText.Get()) caption->SetText(DEATH_TUTORIAL_TEXT);
            Qorvin::SetBool(BucketGameplay::FAIL_FTUE_FINISHED, true);
        }
    }
    if (GameObject* tryAgain = m_tryAgainText.Get()) tryAgain->SetActive(false);
    m_midBatle = false;
}

void GameScreen::OnBattleStart() {
    // Puts the caption back before the card leaves, so the hint is not still on it when it
    // returns.
    EndHint();
    PlayDrawingArea(ANIM_DRAWING_AREA_OUTRO);
    SetPanelShown(false);
    m_midBatle = true;
}

void GameScreen::OnStageFailed(StageController*) {
    if (GameObject* tryAgain = m_tryAgainText.Get()) tryAgain->SetActive(true);
    m_midBatle = false;
}

void GameScreen::OnTouch(TouchArea::PressType press) {
    // Only the press itself counts; the other phases of a touch change nothing here.
    if (press != TouchArea::PressType::DOWN) return;
    if (GameObject* tryAgain = m_tryAgainText.Get(); tryAgain && tryAgain->ActiveSelf()) tryAgain->SetActive(false);
    // A press also ends a tutorial animation, as the card is switched to idle whatever it was
    // playing.
    PlayDrawingArea(ANIM_DRAWING_AREA_IDLE);
}

void GameScreen::OnStrokeRejected() {
    Text* caption = m_drawingAreaText.Get();
    if (!caption) return;
    // Saved only for the first of several rejections. A second short stroke during the hint would
    // otherwise save the hint itself as the caption, and EndHint would restore that.
    if (!m_hinting) m_captionBeforeHint = caption->GetText();
    caption->SetText(SHORT_STROKE_HINT);
    m_hinting = true;
    // Each rejection restarts the full time: one arriving with 0.5 s left sets it back to 1.6 s.
    m_hintLeft = HINT_SECONDS;
}

void GameScreen::EndHint() {
    // Callers may end a hint without checking for one; with none showing, the saved caption is
    // stale and must not be written.
    if (!m_hinting) return;
    m_hinting = false;
    if (Text* caption = m_drawingAreaText.Get()) caption->SetText(m_captionBeforeHint);
}

void GameScreen::Update() {
    if (!m_hinting) return;
    // Unscaled time keeps the hint's length the same when game time is slowed or stopped.
    m_hintLeft -= Time::UnscaledDeltaTime();
    if (m_hintLeft <= 0.0f) EndHint();
}

void GameScreen::OnMoneyChanged(int64_t) {
    if (Animator* coin = m_coinDisplayAnimator.Get()) coin->Play(ANIM_COIN_PULSE);
    // The balance decides which upgrades are affordable, so the arrows follow each notice, whether
    // money came in or went out.
    UpdateFTUEArrows(false);
}

void GameScreen::OnStageReset(StageController*) {
    if (Animator* animator = m_gameScreenAnimator.Get()) {
        animator->Play(ANIM_FADE_TO_BLACK, FADE_LAYER);
    } else {
        AnimEventBlackScreen_ResetStage();   // no fade authored: restart at once rather than never
    }
    m_midBatle = false;
}

// Runs from the fade's event, or directly from OnStageReset when there is no animator. The stage
// is restarted and the camera put back first, then the panel is shown and perhaps opened.
void GameScreen::AnimEventBlackScreen_ResetStage() {
    LevelFlow::RestartActiveStage();
    LevelFlow::PopCameraToStage();
    const bool canAffordPower = CanAffordNext(ProjectUpgrades::POWER);
    const bool canAffordArmy = CanAffordNext(ProjectUpgrades::ARMY_SIZE);
    const int failures = Qorvin::GetInt(BucketGameplay::NUM_TIMES_FAILED_WITHOUT_SUCCESS, 0);
    const ClientGameSettings* settings = ClientGameSettings::Instance();
    // Without settings the limit is 0, which any failure count meets, so affordability and the
    // battle flag alone decide. With a limit of 3, two failures leave the panel closed and the
    // third opens it.
    const int limit = settings ? settings->gameplaySettings().showUpgradePanelAfterXFails : 0;
    SetPanelShown(true);
    if ((canAffordPower || canAffordArmy) && failures >= limit && !m_midBatle) {
        // ToggleUpgradePanel chooses its direction from this flag, so clearing it first makes the
        // call below an opening.
        m_upgradePanelActive = false;
        ToggleUpgradePanel();
    }
}

// --- the panel ----------------------------------------------------------------------------------------

void GameScreen::ToggleUpgradePanel() {
    if (!m_canOpenCloseUpgradePanel) return;
    // Held false until finished runs, so a second request cannot flip the state halfway through an
    // animation.
    m_canOpenCloseUpgradePanel = false;
    if (!m_upgradePanelActive) {
        if (QVGameplay::UpgradePanelNotification* badge = m_upgradePanelNotification.Get()) badge->DisableNotifiation();
        UpdateFTUEArrows(false);
        GameplayEvents::SendClearDrawingEvent();   // a half-drawn stroke is discarded
    }
    auto finished = [this] {
        m_upgradePanelActive = !m_upgradePanelActive;
        // Closing the panel brings the drawing area back only outside a battle; opening it hides
        // the area.
        SetDrawingAreaShown(!m_upgradePanelActive && !m_midBatle);
        // The fullscreen button takes presses only while the panel is open.
        if (Button* fullscreen = m_fullscreenButton.Get()) fullscreen->SetInteractable(m_upgradePanelActive);
        m_canOpenCloseUpgradePanel = true;
        if (!m_upgradePanelActive) {
            if (QVGameplay::UpgradePanelNotification* badge = m_upgradePanelNotification.Get()) badge->CheckCanShow();
            // Passing true puts out all the arrows regardless of price, since they belong to the
            // open panel.
            UpdateFTUEArrows(true);
        }
    };
    if (QVCore::UIAnimator* animator = m_upgradePanelAnimator.Get()) {
        // The flag still holds the old state here, so true means the panel is open and has to
        // leave.
        animator->PlayAnimation(m_upgradePanelActive ? UPGRADE_PANEL_OUTRO : UPGRADE_PANEL_INTRO, finished);
    } else {
        // With no animator the new state is applied at once, which also releases the lock taken
        // above.
        finished();
    }
}
