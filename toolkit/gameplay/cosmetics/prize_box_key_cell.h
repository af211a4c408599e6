// PrizeBoxKeyCell: one key of the prize chest, which the chest's template animates: idle, locked,
// unlocked, and awarded, after which the key's unlock sound plays and the caller goes on. Like
// the rest of the prize box it has no caller in this game.
#pragma once
#include <functional>

#include "core/base_behaviour.h"
#include "engine/scene/ref.h"

namespace QVCore {
class UIAnimator;
}

namespace QVGameplay {

class PrizeBoxKeyCell final : public QVCore::BaseBehaviour {
public:
    static constexpr const char* ANIM_PRIZECHEST_KEYIDLE = "PrizeChest-KeyIdle";
    static constexpr const char* ANIM_PRIZECHEST_KEYAWARDED = "PrizeChest-KeyAwarded";
    static constexpr const char* ANIM_PRIZECHEST_KEYLOCKED = "PrizeChest-KeyLocked";
    static constexpr const char* ANIM_PRIZECHEST_KEYUNLOCKED = "PrizeChest-KeyUnlocked";

    void Awake() override;

    void UseKey();
    void ShowKey();
    // callBack runs once the award has played, after the sound starts; at once when it cannot play.
    void PlayRewardedAnim(std::function<void()> callBack);
    void PlayLockedAnim() { Play(ANIM_PRIZECHEST_KEYLOCKED, nullptr); }
    void PlayUnlockedAnim() { Play(ANIM_PRIZECHEST_KEYUNLOCKED, nullptr); }

private:
    void Play(const char* state, std::function<void()> finished);

    Ref<QVCore::UIAnimator> m_anim;
};

}  // namespace QVGameplay
