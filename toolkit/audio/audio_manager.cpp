/*
 * Routes each sound request to a numbered channel, or straight to the device when the number has
 * no channel, and keeps the player's two switches in step with the mixer and the save store.
 * Initialise comes first: it takes the delegate, which supplies the device, snapshots and sound
 * list, and builds the channels. Each switch change then goes the same way, from the field to the
 * mixer snapshot to the store. Without a delegate, playing does nothing and the switches still
 * change and are stored.
 */
#include "toolkit/audio/audio_manager.h"

#include <string>

#include "core/lanthorn.h"
#include "core/save/framework_buckets.h"
#include "core/save/save_data_manager.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace QVAudio {
namespace {

// Looked up on every use and null when there is no core access, so callers must check it.
QVCore::SaveDataManager* SaveStore() {
    const QVCore::Lanthorn::CoreAccess* core = QVCore::Lanthorn::Instance().Core();
    return core ? core->GetSaveDataManager() : nullptr;
}

}  // namespace

void AudioManager::Initialise(IDelegate* del) {
    m_delegate = del;
    if (!m_delegate) return;
    // Channels are components on scene objects, so they need a current scene as well as a device.
    // Without both the list stays empty, and played clips take the fire-and-forget path.
    if (AudioDevice* device = m_delegate->GetAudioMixer(); device && Scene::HasCurrent()) {
        for (int i = 0; i < MIXER_GROUP_COUNT; ++i) {
            const MixerGroup group = static_cast<MixerGroup>(i);
            const std::string name = std::string(MixerGroupName(group)) + " Channel (" + std::to_string(i) + ")";
            GameObject* object = Scene::Current().CreateGameObject(name);
            AudioChannel* channel = object->AddComponent<AudioChannel>();
            // The channel gets its device before it joins the list, since its methods use the
            // device unchecked. Groups are taken in number order, which makes the list index equal
            // to the group's number.
            channel->Init(*device, group);
            m_channels.emplace_back(channel);
        }
    }
    if (const QVCore::SaveDataManager* store = SaveStore()) {
        // A missing entry reads as 1, so both switches start on for a new player; a stored value
        // other than 1 means off.
        m_musicEnabled = store->GetIntInternal(QVCore::BucketAudio::MUSIC_ENABLED, "", 1) == 1;
        m_sfxEnabled = store->GetIntInternal(QVCore::BucketAudio::SFX_ENABLED, "", 1) == 1;
    }
    // Runs even without a save store, so the mixer matches the default switches too.
    UpdateChannels();
}

void AudioManager::SetMusicEnabled(bool enabled) {
    m_musicEnabled = enabled;
    UpdateChannels();
    SaveAudioSettings();
}

void AudioManager::SetSFXEnabled(bool enabled) {
    m_sfxEnabled = enabled;
    UpdateChannels();
    SaveAudioSettings();
}

const AudioSoundList* AudioManager::GetAudioSoundList() const {
    return m_delegate ? m_delegate->GetAudioSoundList() : nullptr;
}

void AudioManager::UpdateChannels() {
    if (!m_delegate) return;
    AudioDevice* device = m_delegate->GetAudioMixer();
    if (!device) return;
    IDelegate& d = *m_delegate;
    // With music off and effects on, the effects snapshot is chosen; with both off, the none
    // snapshot.
    const MixerSnapshot& snapshot = m_musicEnabled ? (m_sfxEnabled ? d.GetAllSnapshot() : d.GetMusicSnapshot())
                                                   : (m_sfxEnabled ? d.GetSFXSnapshot() : d.GetNoneSnapshot());
    device->TransitionTo(snapshot, 0.0f);
}

void AudioManager::SaveAudioSettings() {
    QVCore::SaveDataManager* store = SaveStore();
    if (!store) return;
    // Both switches are written whichever one changed, so the stored pair matches the fields.
    store->SetBoolInternal(QVCore::BucketAudio::MUSIC_ENABLED, "", m_musicEnabled);
    store->SetBoolInternal(QVCore::BucketAudio::SFX_ENABLED, "", m_sfxEnabled);
}

// CHANNEL_ONESHOT is -1 and so gives null here, which is how a caller picks fire-and-forget. This
// lookup logs nothing, because for Play, PlayOneShot and Stop a missing channel is normal.
AudioChannel* AudioManager::ValidChannel(int channel) const {
    if (channel < 0 || static_cast<size_t>(channel) >= m_channels.size()) return nullptr;
    return m_channels[static_cast<size_t>(channel)].Get();
}

// For requests that make no sense without a channel: the caller still has to handle null, but the
// log names the operation and the number.
AudioChannel* AudioManager::RequiredChannel(int channel, const char* operation) const {
    AudioChannel* found = ValidChannel(channel);
    if (!found) Log::Error("audio: ", operation, ": there is no channel ", channel);
    return found;
}

void AudioManager::Play(const AudioClipReference& clipRef, int channel, uint64_t delay, bool force, bool looping,
                        Callback callback, float pitch) {
    if (AudioChannel* target = ValidChannel(channel)) {
        target->Play(clipRef, delay, force, looping, std::move(callback), pitch);
    } else {
        // Only the clip goes this way. Delay, looping, pitch, volume and the callback belong to a
        // channel, so a callback passed with such a number is not called.
        PlayClipAtPoint(clipRef, Vec3(0.0f));
    }
}

void AudioManager::PlayOneShot(const AudioClipReference& clip, int channel, float volume, float pitch, float pan) {
    if (AudioChannel* target = ValidChannel(channel)) {
        target->PlayOneShot(clip, volume, pitch, pan);
    } else {
        PlayClipAtPoint(clip, Vec3(0.0f));
    }
}

void AudioManager::PlayClipAtPoint(const AudioClipReference& clip, Vec3) {
    if (!clip.audioClip || !m_delegate) return;
    if (AudioDevice* device = m_delegate->GetAudioMixer()) device->PlayClipAtPoint(clip.audioClip, Vec3(0.0f));
}

void AudioManager::PlaySound(std::string_view name, float pan) {
    const AudioSoundList* list = GetAudioSoundList();
    const AudioClipReference* sound = list ? list->Find(name) : nullptr;
    if (!sound) {
        // A missing list stays quiet, since there is nothing to look in; a name missing from an
        // existing list is logged. A known entry without a clip passes this check and is dropped
        // later.
        if (list) Log::Error("audio: the sound list has no sound named \"", name, "\"");
        return;
    }
    PlayOneShot(*sound, CHANNEL_SFX, 1.0f, 1.0f, pan);
}

void AudioManager::Stop(int channel) {
    if (AudioChannel* target = ValidChannel(channel)) target->Stop();
}

void AudioManager::SetLooping(int channel, bool looping) {
    if (AudioChannel* target = RequiredChannel(channel, "SetLooping")) target->SetLooping(looping);
}

AudioChannel* AudioManager::GetChannel(int channel) const { return RequiredChannel(channel, "GetChannel"); }

AudioSource AudioManager::GetAudioSourceForChannel(int channel) const {
    AudioChannel* target = RequiredChannel(channel, "GetAudioSourceForChannel");
    // Without a channel the caller gets a default source, after the error is logged.
    return target ? target->GetAudioSource() : AudioSource{};
}

void AudioManager::SetChannelVolumeInTime(int channel, float volume, float time) {
    // Sets the source's volume, not the channel's base volume, so the next clip played starts from
    // the base volume again.
    if (AudioChannel* target = RequiredChannel(channel, "SetChannelVolumeInTime")) target->FadeVolume(volume, time);
}

void AudioManager::PauseChannel(int channel, float time) {
    if (AudioChannel* target = RequiredChannel(channel, "PauseChannel")) target->Pause(time);
}

void AudioManager::UnpauseChannel(int channel, float time) {
    if (AudioChannel* target = RequiredChannel(channel, "UnpauseChannel")) target->Unpause(time);
}

}  // namespace QVAudio
