// ProgressRewardManager: the prize box, where each cosmetic item fills towards 100 percent over
// levels and a full one can be won. The feature is switched off in this game: it answers not
// enabled, a level adds nothing, no item is next to win (CosmeticManager::GetNextUnlock), and the
// entry point only reports that no pop-up was shown. Nothing in the game calls it; it keeps the
// saved progress values and texts so that switching it on later keeps their contract.
#pragma once
#include <functional>
#include <string>

#include "core/singleton_component.h"
#include "engine/base/signal.h"

namespace QVGameplay {

class ProgressRewardManager final : public QVCore::SingletonComponent<ProgressRewardManager> {
public:
    static constexpr float TARGET_PERCENT = 100.0f;

    enum class Result { AdRewardShown = 0, RewardRejected = 1, RewardInProgress = 2, PopupNotShown = 3 };

    using BaiscDelegate = Signal<>;
    using StringDelegate = Signal<const std::string&>;
    static BaiscDelegate& ItemFillStartedEvent();   // nothing sends these yet
    static StringDelegate& ItemFillEndedEvent();

    void Init() override {}
    bool IsEnabled() const { return false; }

    float GetRewardProgressFromClientID(const std::string& clientID) const;
    void SetNewProgressForClientID(const std::string& clientID, float progress);
    bool HasProgressedEnoughToUnlock(const std::string& clientID) const;
    void UserSkippedReward(const std::string& clientID) { SetNewProgressForClientID(clientID, 0.0f); }
    int GetRewardIncreaseForLevel(int /*levelCompletionIndex*/) const { return 0; }
    int GetDefaultReward() const { return 0; }

    void TryDoUnlockFlow(int levelForOverride, const std::function<void(Result)>& callback);
};

}  // namespace QVGameplay
