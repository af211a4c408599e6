// The forwarding bodies of Lanthorn's audio and haptics accesses (declared with the facade in
// core/lanthorn.h). Each passes its call on unchanged; an access made without a manager does
// nothing and answers defaults, like the core access without its services.
#include "core/lanthorn.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/haptics_manager.h"

namespace QVCore {

// The channel comes sixth here but second in the manager's Play, ahead of the delay. Both are
// integers, so a swapped pair could compile unnoticed. Without a manager the callback is dropped
// and does not run.
void Lanthorn::AudioAccess::PlaySFX(const QVAudio::AudioClipReference& clipRef, uint64_t delay, bool force,
                                    bool looping, Callback callback, int channel, float pitch) {
    if (m_audioManager) m_audioManager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

// Makes the same manager call as PlaySFX. The manager is not told which of the two was used, so
// the channel argument decides where the music plays.
void Lanthorn::AudioAccess::PlayMusic(const QVAudio::AudioClipReference& clipRef, uint64_t delay, bool force,
                                      bool looping, Callback callback, int channel, float pitch) {
    if (m_audioManager) m_audioManager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void Lanthorn::AudioAccess::PlayOneShotSFX(const QVAudio::AudioClipReference& clip, float volume, int channel,
                                           float pitch) {
    // Volume and channel trade places on the way. Float and int convert silently, so a volume of
    // 0.5 passed in the channel's position would become channel 0.
    if (m_audioManager) m_audioManager->PlayOneShot(clip, channel, volume, pitch);
}

void Lanthorn::AudioAccess::PlaySound(std::string_view name, float pan) {
    if (m_audioManager) m_audioManager->PlaySound(name, pan);
}

// An immediate change is a timed one over zero seconds, so both setters share one path in the
// manager.
void Lanthorn::AudioAccess::SetChannelVolume(int channel, float volume) {
    if (m_audioManager) m_audioManager->SetChannelVolumeInTime(channel, volume, 0.0f);
}

void Lanthorn::AudioAccess::SetChannelVolumeInTime(int channel, float volume, float time) {
    if (m_audioManager) m_audioManager->SetChannelVolumeInTime(channel, volume, time);
}

void Lanthorn::AudioAccess::Stop(int channel) {
    if (m_audioManager) m_audioManager->Stop(channel);
}

const QVAudio::AudioSoundList* Lanthorn::AudioAccess::GetAudioSoundList() const {
    // Null until a manager is there, so callers must test the pointer before calling Find on it.
    return m_audioManager ? m_audioManager->GetAudioSoundList() : nullptr;
}

bool Lanthorn::AudioAccess::SFXEnabled() const { return m_audioManager && m_audioManager->SFXEnabled(); }

// Without a manager the request is lost, not kept for later, so a switch set too early has no
// effect.
void Lanthorn::AudioAccess::SetSFXEnabled(bool enabled) {
    if (m_audioManager) m_audioManager->SetSFXEnabled(enabled);
}

bool Lanthorn::AudioAccess::MusicEnabled() const { return m_audioManager && m_audioManager->MusicEnabled(); }

void Lanthorn::AudioAccess::SetMusicEnabled(bool enabled) {
    if (m_audioManager) m_audioManager->SetMusicEnabled(enabled);
}

void Lanthorn::HapticsAccess::Trigger(QVHaptics::Haptics::HapticType type) {
    if (m_hapticsManager) m_hapticsManager->Trigger(type);
}

void Lanthorn::HapticsAccess::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                                           QVHaptics::Haptics::HapticType hapticType, bool useRealTime) {
    if (!m_hapticsManager) return;
    m_hapticsManager->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime);
}

// Support is settled in HapticsManager::Initialise, which is why FeedbackStartUp calls that before
// handing the manager to Lanthorn.
bool Lanthorn::HapticsAccess::GetSupported() const { return m_hapticsManager && m_hapticsManager->Supported(); }

// False without a manager, whereas a manager that has no core access answers true.
bool Lanthorn::HapticsAccess::GetEnabled() const { return m_hapticsManager && m_hapticsManager->Enabled(); }

void Lanthorn::HapticsAccess::SetEnabled(bool enabled) {
    if (m_hapticsManager) m_hapticsManager->SetEnabled(enabled);
}

}  // namespace QVCore
