#include "toolkit/ui/pop_up_settings.h"

#include "core/lanthorn.h"
#include "core/ui/ui_animator.h"
#include "engine/device/device_info.h"
#include "engine/scene/game_object.h"
#include "toolkit/audio/audio_manager.h"

namespace QVUserInterface {

using QVCore::Lanthorn;

void PopUpSettings::Wire(const Wiring& wiring) {
    m_soundToggle = wiring.soundToggle;
    m_hapticToggleGroup = wiring.hapticToggleGroup;
    m_hapticToggle = wiring.hapticToggle;
    m_feedbackButton = wiring.feedbackButton;
    m_privacyPolicyButton = wiring.privacyPolicyButton;
}

void PopUpSettings::Start() {
    ConfigureSound();
    ConfigureHaptic();
    if (GameObject* feedback = m_feedbackButton.Get()) feedback->SetActive(false);
    if (GameObject* privacy = m_privacyPolicyButton.Get()) privacy->SetActive(false);
    PlayButtonSound(true);   // the pop-up's opening sound
}

void PopUpSettings::ConfigureSound() {
    QVCore::UIAnimator* toggle = m_soundToggle.Get();
    const Lanthorn::AudioAccess* audio = Lanthorn::Instance().Audio();
    if (toggle) toggle->PlayAnimation(audio && audio->SFXEnabled() ? ANIM_ON : ANIM_OFF);
}

void PopUpSettings::ConfigureHaptic() {
    const Lanthorn::HapticsAccess* haptics = Lanthorn::Instance().Haptics();
    const bool supported = haptics && haptics->GetSupported();
    if (GameObject* group = m_hapticToggleGroup.Get()) group->SetActive(supported);
    QVCore::UIAnimator* toggle = m_hapticToggle.Get();
    if (toggle && toggle->GetGameObject().ActiveInHierarchy()) {
        toggle->PlayAnimation(haptics && haptics->GetEnabled() ? ANIM_ON : ANIM_OFF);
    }
}

void PopUpSettings::OnSoundTogglePressed() {
    Lanthorn::AudioAccess* audio = Lanthorn::Instance().Audio();
    if (!audio) return;
    // Music is left alone: this switch is the effects' own.
    audio->SetSFXEnabled(!audio->SFXEnabled());
    // The mixer has already moved to the new snapshot, so the "off" click plays into silence.
    ShowSwitched(m_soundToggle.Get(), audio->SFXEnabled());
}

void PopUpSettings::OnHapticTogglePressed() {
    Lanthorn::HapticsAccess* haptics = Lanthorn::Instance().Haptics();
    if (!haptics) return;
    haptics->SetEnabled(!haptics->GetEnabled());
    ShowSwitched(m_hapticToggle.Get(), haptics->GetEnabled());
}

void PopUpSettings::ShowSwitched(QVCore::UIAnimator* toggle, bool enabled) {
    if (toggle) toggle->PlayAnimation(enabled ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    PlayButtonSound(enabled);
}

// The pop-up base's close plays the negative sound; a second one here would double it.
void PopUpSettings::OnClosePressed() { Close(); }

// Nothing is composed: the control only tells the player whether a message could be sent.
void PopUpSettings::OnEmailPressed() {
    if (!DeviceInfo::IsNetworkReachable()) {
        if (Lanthorn::CoreAccess* core = Lanthorn::Instance().Core()) core->ShowPopUpInfo();
        PlayButtonSound(false);
        return;
    }
    PlayButtonSound(true);
}

void PopUpSettings::PlayButtonSound(bool positive) {
    Lanthorn::AudioAccess* audio = Lanthorn::Instance().Audio();
    const QVAudio::AudioSoundList* sounds = audio ? audio->GetAudioSoundList() : nullptr;
    if (!sounds) return;
    audio->PlaySFX(positive ? sounds->ButtonPositive : sounds->ButtonNegative, 0, true, false, nullptr,
                   QVAudio::AudioManager::CHANNEL_SFX, 1.0f);
}

}  // namespace QVUserInterface
