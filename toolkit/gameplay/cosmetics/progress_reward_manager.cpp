/*
 * Keeps a fill percentage for each cosmetic item in the save store and compares it with the
 * target. The values share one key and are told apart by the item's id as sub-key. TryDoUnlockFlow
 * uses none of them.
 */
#include "toolkit/gameplay/cosmetics/progress_reward_manager.h"

#include "core/qorvin.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay_submodule.h"

using QVCore::Qorvin;

namespace QVGameplay {

// The local static is created on first use, so subscribers can connect before any manager exists.
ProgressRewardManager::BaiscDelegate& ProgressRewardManager::ItemFillStartedEvent() {
    static BaiscDelegate s_signal;
    return s_signal;
}

ProgressRewardManager::StringDelegate& ProgressRewardManager::ItemFillEndedEvent() {
    static StringDelegate s_signal;
    return s_signal;
}

float ProgressRewardManager::GetRewardProgressFromClientID(const std::string& clientID) const {
    // An item with nothing saved counts as 0 percent.
    return Qorvin::GetFloat(BucketGameplaySubmodule::PROGRESS_REWARD_CURRENT_PERCENT, 0.0f, clientID);
}

void ProgressRewardManager::SetNewProgressForClientID(const std::string& clientID, float progress) {
    Qorvin::SetFloat(BucketGameplaySubmodule::PROGRESS_REWARD_CURRENT_PERCENT, progress, clientID);
}

bool ProgressRewardManager::HasProgressedEnoughToUnlock(const std::string& clientID) const {
    // Reaching the target is enough: 99.5 fails, 100 passes.
    return GetRewardProgressFromClientID(clientID) >= TARGET_PERCENT;
}

// The cosmetic system names no next item, so there is never a pop-up to open.
void ProgressRewardManager::TryDoUnlockFlow(int /*levelForOverride*/, const std::function<void(Result)>& callback) {
    if (callback) callback(Result::PopupNotShown);
}

}  // namespace QVGameplay
