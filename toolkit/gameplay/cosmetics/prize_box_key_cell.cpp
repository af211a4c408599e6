/*
 * Shows, hides and animates one key of the prize chest. The animations go through Play, which
 * makes sure that a finish callback runs even if the key has no animator. The awarded animation
 * adds a sound to that callback before passing control back to the caller.
 */
#include "toolkit/gameplay/cosmetics/prize_box_key_cell.h"

#include "core/lanthorn.h"
#include "core/qorvin.h"
#include "core/ui/ui_animator.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "toolkit/audio/audio_sound_list.h"

namespace QVGameplay {

namespace {
constexpr int KEY_SOUND_CHANNEL = 2;
}

void PrizeBoxKeyCell::Awake() { m_anim = GetComponent<QVCore::UIAnimator>(); }

void PrizeBoxKeyCell::UseKey() { GetGameObject().SetActive(false); }

void PrizeBoxKeyCell::ShowKey() { GetGameObject().SetActive(true); }

void PrizeBoxKeyCell::PlayRewardedAnim(std::function<void()> callBack) {
    Play(ANIM_PRIZECHEST_KEYAWARDED, [callBack = std::move(callBack)] {
        const QVCore::Lanthorn::AudioAccess* audio = QVCore::Lanthorn::Instance().Audio();
        // Missing audio or a missing sound list only costs the sound; the caller's callback below
        // runs either way.
        if (const QVAudio::AudioSoundList* sounds = audio ? audio->GetAudioSoundList() : nullptr) {
            QVCore::Qorvin::PlayOneShotSFX(sounds->PrizeBoxKeyUnlocked, 1.0f, KEY_SOUND_CHANNEL, 1.0f);
        }
        if (callBack) callBack();
    });
}

// Nothing waits for ever on a key without an animator: the error names it and the caller goes on.
void PrizeBoxKeyCell::Play(const char* state, std::function<void()> finished) {
    if (QVCore::UIAnimator* anim = m_anim.Get()) {
        anim->PlayAnimation(state, std::move(finished));
        return;
    }
    Log::Error("PrizeBoxKeyCell on \"", GetGameObject().Name(), "\" has no UIAnimator to play \"", state, "\"");
    // The locked and unlocked animations pass nullptr, and calling an empty std::function would
    // throw.
    if (finished) finished();
}

}  // namespace QVGameplay
