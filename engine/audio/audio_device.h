// AudioDevice: what the game hears, behind one interface. Clips are our own WAV files, loaded once
// and named after their file. A source is a long-lived player (one per audio channel of the game)
// with a clip, volume, pitch and looping; it plays its clip from the start, optionally after a
// delay, and plays one-shots on top that share its volume, pitch, pause and stop. PlayClipAtPoint
// is fire-and-forget. Every sound goes through a mixer group whose volume the snapshots move.
//
// The device keeps the bookkeeping (clips, sources, delayed starts, the mixer); a backend only
// starts, pauses and stops voices. Delays count in real time, like a sound card's clock; the mixer
// counts in either clock. The device takes part in the frame as an EngineSystem and advances in
// the last slot, after everything that could have started a sound this frame.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/wav_file.h"
#include "engine/base/math.h"
#include "engine/scene/engine_system.h"

struct AudioClip {
    uint32_t id = 0;   // 0: no clip
    explicit operator bool() const { return id != 0; }
    bool operator==(const AudioClip&) const = default;
};

struct AudioSource {
    uint32_t id = 0;   // 0: no source
    explicit operator bool() const { return id != 0; }
    bool operator==(const AudioSource&) const = default;
};

class AudioDevice : public EngineSystem {
public:
    ~AudioDevice() override = default;

    // The device the game plays through; a silent null device while none is set.
    static AudioDevice& Current();
    static void SetCurrent(AudioDevice* device);

    virtual const char* BackendName() const = 0;

    // Loading the same name again returns the clip already loaded. A file that is missing or not
    // a WAV we read gives no clip and one logged error naming it.
    AudioClip LoadClip(const std::string& path);
    AudioClip FindClip(std::string_view name) const;
    std::string_view ClipName(AudioClip clip) const;
    float ClipLength(AudioClip clip) const;   // seconds; 0 for no clip

    AudioSource CreateSource(MixerGroup group);
    void DestroySource(AudioSource source);
    MixerGroup Group(AudioSource source) const;
    void SetClip(AudioSource source, AudioClip clip);   // a different clip stops what plays
    AudioClip Clip(AudioSource source) const;
    void SetVolume(AudioSource source, float volume);   // 0..1
    float Volume(AudioSource source) const;
    void SetPitch(AudioSource source, float pitch);     // playback speed, also of the one-shots
    float Pitch(AudioSource source) const;
    void SetLooping(AudioSource source, bool looping);
    bool Looping(AudioSource source) const;

    void Play(AudioSource source, float delaySeconds = 0.0f);   // from the start; nothing without a clip
    // pan: -1 all left .. 1 all right, for a sound that comes from a place on screen.
    void PlayOneShot(AudioSource source, AudioClip clip, float volumeScale = 1.0f, float pan = 0.0f);
    void Pause(AudioSource source);
    void Resume(AudioSource source);
    void Stop(AudioSource source);                       // the clip and its one-shots
    bool IsPlaying(AudioSource source) const;            // the source's own clip, waiting or sounding, not paused
    bool IsPaused(AudioSource source) const;
    float PlaybackTime(AudioSource source) const;        // seconds into the clip

    void PlayClipAtPoint(AudioClip clip, Vec3 position, float volume = 1.0f, MixerGroup group = MixerGroup::Sfx);

    const Mixer& GetMixer() const { return m_mixer; }
    void TransitionTo(const MixerSnapshot& snapshot, float seconds, AudioTime time = AudioTime::Game);

    // One frame of audio time: the mixer, delayed starts, finished voices.
    void Advance(float gameDelta, float realDelta);
    void LayoutAndRender() final;

protected:
    struct SourceState {
        bool alive = true;
        MixerGroup group = MixerGroup::Sfx;
        AudioClip clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool looping = false;
        bool waiting = false;     // a delayed start is counting down
        float delayLeft = 0.0f;
        bool paused = false;
    };

    static size_t Index(AudioSource source) { return source.id - 1; }
    static size_t Index(AudioClip clip) { return clip.id - 1; }
    const SourceState* State(AudioSource source) const;

    // What a backend does. Voices are the sounds actually playing; a source owns one main voice
    // and any number of one-shot voices.
    virtual void OnClipLoaded(AudioClip clip, const WavFile& wav) = 0;
    virtual void OnSourceCreated(AudioSource source) = 0;
    virtual void OnSourceDestroyed(AudioSource source) = 0;
    virtual void OnSourceChanged(AudioSource source) = 0;   // volume, pitch or looping
    virtual void StartVoice(AudioSource source) = 0;        // the source's clip from the start
    virtual void StartOneShot(AudioSource source, AudioClip clip, float volumeScale, float pan) = 0;
    virtual void StartAtPoint(AudioClip clip, Vec3 position, float volume, MixerGroup group) = 0;
    virtual void PauseVoices(AudioSource source) = 0;
    virtual void ResumeVoices(AudioSource source) = 0;
    virtual void StopVoices(AudioSource source) = 0;
    virtual bool VoiceSounding(AudioSource source) const = 0;   // the main voice, not paused
    virtual float VoiceTime(AudioSource source) const = 0;
    virtual void OnGainsChanged() = 0;                      // the mixer moved
    virtual void OnAdvance(float realDelta) = 0;

private:
    SourceState* MutableState(AudioSource source);
    template <class Change> void ChangeSource(AudioSource source, Change change);
    template <class T> T ReadSource(AudioSource source, T SourceState::*field, T otherwise) const;

    struct ClipEntry {
        std::string name;
        float length = 0.0f;
    };

    Mixer m_mixer;
    std::vector<ClipEntry> m_clips;
    std::vector<SourceState> m_sources;   // by id - 1; a destroyed source's slot is never reused
};
