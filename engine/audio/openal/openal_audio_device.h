// OpenAlAudioDevice: the window's sound, through OpenAL Soft. OpenAL has no mixer groups, so each
// voice's gain is its own volume times its group's gain, re-applied when the mixer moves. A source
// owns one OpenAL source for its clip; one-shots and fire-and-forget sounds borrow OpenAL sources
// from a small pool and give them back when they finish (the oldest is cut when the pool is dry).
// Sounds are not attenuated with distance: the game's camera is far from the origin where its
// sounds are placed, and a phone speaker has no direction anyway.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"

class OpenAlAudioDevice final : public AudioDevice {
public:
    static constexpr size_t MAX_TRANSIENT_VOICES = 48;

    // The default output device, or null when there is none (one line in the log says so, and the
    // caller carries on with a silent device).
    static std::unique_ptr<OpenAlAudioDevice> Open();
    ~OpenAlAudioDevice() override;

    const char* BackendName() const override { return "openal"; }

protected:
    void OnClipLoaded(AudioClip clip, const WavFile& wav) override;
    void OnSourceCreated(AudioSource source) override;
    void OnSourceDestroyed(AudioSource source) override;
    void OnSourceChanged(AudioSource source) override;
    void StartVoice(AudioSource source) override;
    void StartOneShot(AudioSource source, AudioClip clip, float volumeScale, float pan) override;
    void StartAtPoint(AudioClip clip, Vec3 position, float volume, MixerGroup group) override;
    void PauseVoices(AudioSource source) override;
    void ResumeVoices(AudioSource source) override;
    void StopVoices(AudioSource source) override;
    bool VoiceSounding(AudioSource source) const override;
    float VoiceTime(AudioSource source) const override;
    void OnGainsChanged() override;
    void OnAdvance(float realDelta) override;

private:
    struct Transient {
        unsigned al = 0;
        AudioSource owner;          // none: fire-and-forget
        MixerGroup group = MixerGroup::Sfx;
        float volume = 1.0f;        // a one-shot's scale of its owner's volume, or its own volume
    };

    OpenAlAudioDevice(void* device, void* context);
    unsigned Buffer(AudioClip clip) const;
    Transient* BorrowVoice(AudioClip clip);
    void ApplyTransient(const Transient& voice);
    void ApplySource(AudioSource source);
    template <class Fn> void ForOneShots(AudioSource source, Fn fn);

    void* m_device;
    void* m_context;
    std::vector<unsigned> m_buffers;   // by clip index
    std::vector<unsigned> m_mains;     // by source index; 0 once destroyed
    std::vector<Transient> m_transients;
    std::vector<unsigned> m_idle;      // pooled OpenAL sources not playing
};
