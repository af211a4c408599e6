// PopUpProgressReward: the prize box's pop-up after a level: the next item to win and how far it
// has filled. A full item offers the rewarded advert (which awards and equips it) or no thanks
// (which skips it and empties its progress); an item still filling closes the pop-up by itself
// after CONTINUE_DELAY seconds. The level-complete callback hears exactly one outcome. Opened
// with no next item to win (always, in this game, where the prize box is switched off), it
// shows nothing, reports PopupNotShown and closes.
#pragma once
#include <functional>
#include <string>

#include "core/ui/pop_up_base.h"
#include "engine/base/signal.h"
#include "engine/scene/routine.h"
#include "toolkit/gameplay/cosmetics/progress_reward_manager.h"

class Button;

namespace QVGameplay {

class ProgressRewardItem;

class PopUpProgressReward final : public QVCore::PopUpBase {
public:
    using Result = ProgressRewardManager::Result;

    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpProgressReward";
    static constexpr float CONTINUE_DELAY = 2.0f;
    static constexpr const char* REWARDED_VIDEO_BUTTON = "RewardedVideo";
    static constexpr const char* NO_THANKS_BUTTON = "NoThanks";

    static void RegisterTemplate();
    static GameObject* BuildPopUpProgressReward(Scene& scene, Transform* parent);
    static bool IsShowing() { return s_isShowing; }

    void Awake() override;
    void OnDestroy() override;

    void Config(int levelForOverride, std::function<void(Result)> callback);
    void SetUnlockID(std::string unlockClientID) { m_unlockClientID = std::move(unlockClientID); }
    void ProgressFlowComplete(bool hasUnlocked);
    void OnRewardVideoComplete() { AwardCosmetic(true); }
    void OnRewardVideoClicked() {}
    void OnNoThanksPressed();
    void AwardCosmetic(bool rewardAd);
    void CloseAndTryCallback(Result result);
    void SendAnalyticEvent(const std::string& /*clientId*/, bool /*rewardAd*/) {}

private:
    Routine UnlockedFlow();
    Routine StillLockedFlow();

    Ref<ProgressRewardItem> m_progressRewardItem;
    Ref<Button> m_rewardedVideoButton;   // both hidden until a full item's fill ends
    Ref<Button> m_noThanksButton;
    std::string m_unlockClientID;
    std::function<void(Result)> m_levelCompleteCallback;
    bool m_reported = false;
    Signal<>::Token m_videoToken = 0;
    Signal<>::Token m_noThanksToken = 0;

    inline static bool s_isShowing = false;
};

}  // namespace QVGameplay
