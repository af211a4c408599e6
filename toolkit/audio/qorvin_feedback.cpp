// Qorvin's sound and haptics calls (declared with the rest of Qorvin in core/qorvin.h), compiled
// here with the managers they reach. Before start-up they do nothing.
#include "core/lanthorn.h"
#include "core/qorvin.h"
#include "toolkit/audio/audio_clip_reference.h"

namespace QVCore {
namespace {
// Fetched on every call and not cached, so a call that finds no access does not spoil later ones.
// The result can be null, and each caller tests it.
Lanthorn::AudioAccess* Audio() { return Lanthorn::Instance().Audio(); }
}  // namespace

void Qorvin::PlayOneShotSFX(const QVAudio::AudioClipReference& clip, float volume, int channel, float pitch) {
    if (auto* audio = Audio()) audio->PlayOneShotSFX(clip, volume, channel, pitch);
}

void Qorvin::PlaySFX(const QVAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                     std::function<void()> callback, int channel, float pitch) {
    // The callback is moved on through the access to the manager. If there is no access it is
    // destroyed without running, so a caller must not depend on it to continue.
    if (auto* audio = Audio()) audio->PlaySFX(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}

void Qorvin::PlayMusic(const QVAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                       std::function<void()> callback, int channel, float pitch) {
    if (auto* audio = Audio()) audio->PlayMusic(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}

void Qorvin::PlaySound(std::string_view name, float pan) {
    if (auto* audio = Audio()) audio->PlaySound(name, pan);
}

// Nothing here limits the call to effects: the channel goes to Stop as given, so a music channel
// would be passed on just the same.
void Qorvin::StopSFX(int channel) {
    if (auto* audio = Audio()) audio->Stop(channel);
}

void Qorvin::SetChannelVolume(int channel, float volume) {
    if (auto* audio = Audio()) audio->SetChannelVolume(channel, volume);
}

void Qorvin::SetChannelVolumeInTime(int channel, float volume, float time) {
    if (auto* audio = Audio()) audio->SetChannelVolumeInTime(channel, volume, time);
}

// Callers need not test support or the player's switch first, since HapticsManager::Trigger checks
// both.
void Qorvin::TriggerHaptics(QVHaptics::Haptics::HapticType type) {
    if (auto* haptics = Lanthorn::Instance().Haptics()) haptics->Trigger(type);
}

}  // namespace QVCore
