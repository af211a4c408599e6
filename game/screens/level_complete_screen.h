// LevelCompleteScreen: replaces the game screen when the castle falls. It shows the level's coin
// reward (its coins flying to the card's counter where it is drawn); continue pays it once and plays the outro, whose event has the next level built while
// it plays. Whichever ends first, the outro (which opens the start screen) or the build (which
// opens a new game screen), the build's screen is the one the player is left with.
#pragma once
#include <cstdint>

#include "engine/scene/ref.h"
#include "toolkit/ui/screen.h"

class RewardCoinFlight;
class Text;

namespace QVCore {
class UIAnimator;
}

class LevelCompleteScreen final : public QVUserInterface::Screen {
public:
    static constexpr const char* ANIM_OUTRO = "LevelComplete-Outro";
    static constexpr const char* MONEY_FORMAT = "£{0}";

    static void RegisterAnimationEvents();

    void Wire(QVCore::UIAnimator* animator, Text* moneyText, RewardCoinFlight* coinFlight = nullptr);
    void Start() override;

    void ResetGame();
    void AnimEventOutro_ClearScenario();
    int64_t TotalAmount() const { return m_totalAmount; }
    static int64_t CalculateEarningsForLevel();

private:
    Ref<QVCore::UIAnimator> m_animator;
    Ref<Text> m_moneyText;
    Ref<RewardCoinFlight> m_coinFlight;
    int64_t m_totalAmount = 0;
    bool m_continuePressed = false;
};
