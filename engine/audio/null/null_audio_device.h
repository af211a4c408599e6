// NullAudioDevice: the silent backend of headless runs. It keeps time the way a sound card would
// (a source's clip ends after its length, divided by its pitch; a looping one wraps), so a channel
// is busy exactly as long as it would be in a window, and it writes down every sound that starts,
// with the group's gain at that moment, for tests and the driver to read.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

enum class PlayKind : uint8_t { Source, OneShot, AtPoint };
const char* PlayKindName(PlayKind kind);   // "source", "one_shot", "at_point"

struct PlayRecord {
    std::string clip;
    PlayKind kind = PlayKind::Source;
    MixerGroup group = MixerGroup::Sfx;
    float volume = 1.0f;    // the sound's own volume: the source's, times a one-shot's scale
    float gain = 1.0f;      // the group's gain when it started: 0 means the mixer silenced it
    float pitch = 1.0f;
    bool looping = false;
    Vec3 position{0.0f};
    float pan = 0.0f;       // a one-shot's: -1 left .. 1 right
    double gameTime = 0.0;  // of the running scene's clock
    uint64_t frame = 0;
};

class NullAudioDevice final : public AudioDevice {
public:
    static constexpr size_t MAX_RECORDS = 1024;   // the most recent ones; older ones are dropped

    const char* BackendName() const override { return "null"; }

    const std::deque<PlayRecord>& Plays() const { return m_plays; }
    uint64_t PlayCount() const { return m_playCount; }   // every play since the start
    void ClearPlays() { m_plays.clear(); }

protected:
    void OnClipLoaded(AudioClip, const WavFile&) override {}
    void OnSourceCreated(AudioSource source) override;
    void OnSourceDestroyed(AudioSource) override {}
    void OnSourceChanged(AudioSource) override {}
    void StartVoice(AudioSource source) override;
    void StartOneShot(AudioSource source, AudioClip clip, float volumeScale, float pan) override;
    void StartAtPoint(AudioClip clip, Vec3 position, float volume, MixerGroup group) override;
    void PauseVoices(AudioSource source) override;
    void ResumeVoices(AudioSource source) override;
    void StopVoices(AudioSource source) override;
    bool VoiceSounding(AudioSource source) const override;
    float VoiceTime(AudioSource source) const override;
    void OnGainsChanged() override {}
    void OnAdvance(float realDelta) override;

private:
    struct Voice {
        bool sounding = false;
        bool paused = false;
        float time = 0.0f;
    };

    void Record(PlayRecord record);

    std::vector<Voice> m_voices;   // the main voice of each source, by source index
    std::deque<PlayRecord> m_plays;
    uint64_t m_playCount = 0;
};
