// AudioManager: the game's sound, one channel per mixer group (master, music, effects), and the
// two player switches, music and effects. The switches never stop a sound from being asked for:
// they move the mixer to one of four snapshots, which silences what is switched off, and they are
// kept in the save store's "Audio" bucket. Game code reaches the manager only through Lanthorn's
// audio access (or Qorvin); channel arguments are the channel numbers below, and a number outside
// the channel list plays the clip fire-and-forget at the origin instead.
//
// The delegate is the start-up object's AudioInterface, which lives as long as the scene; the
// manager is not used after the scene has gone.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/scene/ref.h"
#include "toolkit/audio/audio_channel.h"
#include "toolkit/audio/audio_sound_list.h"

namespace QVAudio {

class AudioManager {
public:
    static constexpr int CHANNEL_ONESHOT = -1;
    static constexpr int CHANNEL_MASTER = 0;
    static constexpr int CHANNEL_MUSIC = 1;
    static constexpr int CHANNEL_SFX = 2;   // every sound of the game

    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual AudioDevice* GetAudioMixer() = 0;   // the device whose mixer the channels go through
        virtual const MixerSnapshot& GetAllSnapshot() = 0;
        virtual const MixerSnapshot& GetNoneSnapshot() = 0;
        virtual const MixerSnapshot& GetMusicSnapshot() = 0;
        virtual const MixerSnapshot& GetSFXSnapshot() = 0;
        virtual const AudioSoundList* GetAudioSoundList() = 0;
    };

    using Callback = AudioChannel::Callback;

    // Builds one channel per mixer group, reads the stored switches and applies them. Without a
    // delegate the manager has no channels.
    void Initialise(IDelegate* del);

    bool MusicEnabled() const { return m_musicEnabled; }
    void SetMusicEnabled(bool enabled);
    bool SFXEnabled() const { return m_sfxEnabled; }
    void SetSFXEnabled(bool enabled);
    const AudioSoundList* GetAudioSoundList() const;

    void Play(const AudioClipReference& clipRef, int channel, uint64_t delay, bool force, bool looping,
              Callback callback, float pitch);
    void PlayOneShot(const AudioClipReference& clip, int channel, float volume, float pitch, float pan = 0.0f);
    void PlayClipAtPoint(const AudioClipReference& clip, Vec3 position);   // always at the origin
    // One of the list's named sounds, once, on the effects channel; an unknown name is logged.
    void PlaySound(std::string_view name, float pan = 0.0f);
    void Stop(int channel);
    void SetLooping(int channel, bool looping);
    AudioChannel* GetChannel(int channel) const;
    AudioSource GetAudioSourceForChannel(int channel) const;
    size_t ChannelCount() const { return m_channels.size(); }

    void SetChannelVolumeInTime(int channel, float volume, float time);
    void PauseChannel(int channel, float time);
    void UnpauseChannel(int channel, float time);

private:
    AudioChannel* ValidChannel(int channel) const;
    AudioChannel* RequiredChannel(int channel, const char* operation) const;
    void UpdateChannels();
    void SaveAudioSettings();

    IDelegate* m_delegate = nullptr;
    std::vector<Ref<AudioChannel>> m_channels;   // index = channel number
    bool m_sfxEnabled = true;
    bool m_musicEnabled = true;
};

}  // namespace QVAudio
