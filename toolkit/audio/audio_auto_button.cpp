/*
 * Connects two static handlers to UI-wide signals for as long as the component lives, and turns
 * each signal into a request to the audio access. The handlers keep no state of their own: they
 * look up the audio access and its sound list on every call, so they do nothing while either is
 * absent.
 */
#include "toolkit/audio/audio_auto_button.h"

#include "core/lanthorn.h"
#include "core/ui/ui_notices.h"
#include "engine/scene/game_object.h"
#include "engine/ui/selectable.h"
#include "toolkit/audio/audio_manager.h"

void AudioAutoButton::Awake() {
    m_pressToken = Selectable::ControlPressed().Connect(OnControlPressed);
    m_closingToken = QVCore::UiNotices::PopUpClosing().Connect([](QVCore::PopUpBase&) { OnPopUpClosing(); });
}

void AudioAutoButton::OnDestroy() {
    // The handlers are static, so a connection left behind would go on asking for sounds after
    // this component is gone.
    Selectable::ControlPressed().Disconnect(m_pressToken);
    QVCore::UiNotices::PopUpClosing().Disconnect(m_closingToken);
    BaseBehaviour::OnDestroy();
}

void AudioAutoButton::OnControlPressed(Selectable& control) {
    QVCore::Lanthorn::AudioAccess* audio = QVCore::Lanthorn::Instance().Audio();
    if (!audio || !audio->SFXEnabled()) return;
    const QVAudio::AudioSoundList* list = audio->GetAudioSoundList();
    if (!list || !list->AutoButton.audioClip) return;
    // The tag is read from the pressed control's own object, so a tag on a parent does not count
    // here.
    if (control.GetGameObject().CompareTag(DONT_TRIGGER_AUTO_SOUND_TAG)) return;
    audio->PlayOneShotSFX(list->AutoButton, 1.0f, QVAudio::AudioManager::CHANNEL_SFX, 1.0f);
}

// Forced, on the effects channel (which the effects switch silences), like the settings pop-up's
// own sounds.
void AudioAutoButton::OnPopUpClosing() {
    QVCore::Lanthorn::AudioAccess* audio = QVCore::Lanthorn::Instance().Audio();
    const QVAudio::AudioSoundList* list = audio ? audio->GetAudioSoundList() : nullptr;
    if (!list) return;
    audio->PlaySFX(list->ButtonNegative, 0, true, false, nullptr, QVAudio::AudioManager::CHANNEL_SFX, 1.0f);
}
