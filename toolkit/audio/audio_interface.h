// AudioInterface: the audio manager's delegate, authored on the start-up object: the device whose
// mixer the channels go through, the four snapshots the switches choose between, and the loaded
// sound list. The snapshots leave master alone, so a switch never silences the master channel.
#pragma once
#include "core/base_behaviour.h"
#include "toolkit/audio/audio_manager.h"

namespace QVAudio::Interface {

class AudioInterface final : public QVCore::BaseBehaviour, public AudioManager::IDelegate {
public:
    static inline const MixerSnapshot ALL_SNAPSHOT{"all", {1.0f, 1.0f, 1.0f}};
    static inline const MixerSnapshot NONE_SNAPSHOT{"none", {1.0f, 0.0f, 0.0f}};
    static inline const MixerSnapshot MUSIC_SNAPSHOT{"music", {1.0f, 1.0f, 0.0f}};
    static inline const MixerSnapshot SFX_SNAPSHOT{"sfx", {1.0f, 0.0f, 1.0f}};

    AudioInterface(AudioDevice& device, AudioSoundList soundList)
        : m_audioMixer(&device), m_audioSoundList(std::move(soundList)) {}

    AudioDevice* GetAudioMixer() override { return m_audioMixer; }
    const MixerSnapshot& GetAllSnapshot() override { return m_allSnapshot; }
    const MixerSnapshot& GetNoneSnapshot() override { return m_noneSnapshot; }
    const MixerSnapshot& GetMusicSnapshot() override { return m_musicSnapshot; }
    const MixerSnapshot& GetSFXSnapshot() override { return m_sfxSnapshot; }
    const AudioSoundList* GetAudioSoundList() override { return &m_audioSoundList; }

private:
    AudioDevice* m_audioMixer;
    MixerSnapshot m_allSnapshot = ALL_SNAPSHOT;
    MixerSnapshot m_noneSnapshot = NONE_SNAPSHOT;
    MixerSnapshot m_musicSnapshot = MUSIC_SNAPSHOT;
    MixerSnapshot m_sfxSnapshot = SFX_SNAPSHOT;
    AudioSoundList m_audioSoundList;
};

}  // namespace QVAudio::Interface
