/*
 * Works out the level's reward once in Start, shows it, and starts the coin flight if there is
 * one. ResetGame, the answer to continue, pays that same amount and leaves for the start screen,
 * while AnimEventOutro_ClearScenario asks LevelFlow to load the next level.
 */
#include "game/screens/level_complete_screen.h"

#include "core/qorvin.h"
#include "core/ui/ui_animator.h"
#include "engine/anim/animation_events.h"
#include "engine/text/number_format.h"
#include "engine/ui/text.h"
#include "game/flow/client_game_settings.h"
#include "game/flow/game_screen_manager.h"
#include "game/flow/reward_rule.h"
#include "game/screens/level_flow.h"
#include "game/screens/reward_coin_flight.h"
#include "toolkit/audio/audio_sound_list.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"
#include "toolkit/gameplay/progression/simple_bank.h"

void LevelCompleteScreen::RegisterAnimationEvents() {
    AnimationEvents::Register<LevelCompleteScreen>("AnimEventOutro_ClearScenario", &LevelCompleteScreen::AnimEventOutro_ClearScenario);
}

void LevelCompleteScreen::Wire(QVCore::UIAnimator* animator, Text* moneyText, RewardCoinFlight* coinFlight) {
    m_animator = animator;
    m_moneyText = moneyText;
    m_coinFlight = coinFlight;
}

// The progress manager has already moved on, so CurrentLevel + 1 is the number of the next level.
int64_t LevelCompleteScreen::CalculateEarningsForLevel() {
    const ClientGameSettings* settings = ClientGameSettings::Instance();
    if (!settings) return 0;
    // Once the first level is won CurrentLevel is 1, so the value passed equals the finished
    // level's number counted from one.
    return RewardRule::WinReward(settings->economySettings(), QVGameplay::GameProgressManager::CurrentLevel());
}

void LevelCompleteScreen::Start() {
    // Kept in a member so that the text, the flying coins and the later payment all use one
    // figure.
    m_totalAmount = CalculateEarningsForLevel();
    if (Text* money = m_moneyText.Get()) money->SetText(NumberFormat::Substitute(MONEY_FORMAT, std::to_string(m_totalAmount)));
    QVCore::Qorvin::PlaySound(QVAudio::AudioSoundList::LEVEL_COMPLETE);
    const QVGameplay::SimpleBank* bank = QVGameplay::SimpleBank::Instance();
    // The balance passed is the one before the reward, as the money is added only in ResetGame.
    if (RewardCoinFlight* flight = m_coinFlight.Get(); flight && bank) flight->Launch(m_totalAmount, bank->Money());
}

void LevelCompleteScreen::ResetGame() {
    // A second press during the outro must not pay again.
    if (m_continuePressed) return;
    m_continuePressed = true;
    if (QVGameplay::SimpleBank* bank = QVGameplay::SimpleBank::Instance()) bank->AddMoney(m_totalAmount);
    auto toStart = [] { GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false); };
    if (QVCore::UIAnimator* animator = m_animator.Get()) {
        animator->PlayAnimation(ANIM_OUTRO, toStart);
    } else {
        // Without an animator no outro event will fire, so the level load is requested directly
        // before the start screen opens.
        AnimEventOutro_ClearScenario();
        toStart();
    }
}

void LevelCompleteScreen::AnimEventOutro_ClearScenario() { LevelFlow::LoadCurrentLevel(); }
