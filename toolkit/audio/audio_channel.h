// AudioChannel: one playback channel of the audio manager, on a scene object of its own, with one
// long-lived source routed to one mixer group. A channel plays one main clip at a time (a busy
// channel refuses a new clip unless forced) with one-shots on top, and pauses and resumes with
// an optional volume fade. Fades and the end-of-clip notice are routines of the channel, so they
// run in game time and stop when a new fade (or a new clip) takes over.
#pragma once
#include <cstdint>
#include <functional>

#include "core/base_behaviour.h"
#include "engine/audio/audio_device.h"
#include "toolkit/audio/audio_clip_reference.h"

namespace QVAudio {

class AudioChannel final : public QVCore::BaseBehaviour {
public:
    using Callback = std::function<void()>;
    static constexpr double DELAY_SAMPLE_RATE = 44100.0;   // Play's delay counts samples at this rate

    void Init(AudioDevice& device, MixerGroup group);

    void SetVolume(float volume) { m_baseVolume = volume; }
    float GetVolume() const { return m_baseVolume; }
    bool GetChannelPaused() const { return m_channelPaused; }
    void SetLooping(bool looping);

    void Play(const AudioClipReference& clip, uint64_t delay, bool force, bool looping, Callback callback, float pitch);
    void PlayOneShot(const AudioClipReference& clip, float volume, float pitch, float pan = 0.0f);
    void Stop();
    void Pause(float time);
    void Unpause(float time);

    // Moves the source's volume linearly to `volume` over `time` seconds of game time. Fades
    // started this way run side by side; each writes the volume every frame.
    void FadeVolume(float volume, float time);

    AudioSource GetAudioSource() const { return m_audioSource; }
    MixerGroup GetAudioMixerGroup() const { return m_audioMixerGroup; }
    AudioDevice& Device() const { return *m_device; }

    void OnDestroy() override;

private:
    void SetPaused(bool paused, float time);
    Routine EndNotice(float seconds);
    Routine ChannelFade(float target, float time);
    Routine LinearFade(float volume, float time);

    float m_baseVolume = 1.0f;
    AudioSource m_audioSource;
    Callback m_callback;
    MixerGroup m_audioMixerGroup = MixerGroup::Sfx;
    bool m_channelPaused = false;
    RoutineHandle m_pauseFn;
    RoutineHandle m_endNotice;
    AudioDevice* m_device = nullptr;
};

}  // namespace QVAudio
