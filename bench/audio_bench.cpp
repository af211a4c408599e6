// The cost of one frame of audio bookkeeping with 32 sources playing and the mixer fading (so the
// gains are re-applied every frame), on the null backend and on OpenAL's silent null driver.
// Run: build/release/bench/sf_bench_audio
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/audio/null/null_audio_device.h"
#include "engine/audio/openal/openal_audio_device.h"
#include "engine/audio/sound_folder.h"

namespace {

constexpr int SOURCES = 32;
constexpr float FRAME = 1.0f / 60.0f;

void PlayFrames(benchmark::State& state, AudioDevice& device) {
    const AudioClip theme = device.LoadClip(SoundFolder::SoundPath("music_theme"));
    for (int i = 0; i < SOURCES; ++i) {
        const AudioSource source = device.CreateSource(i % 2 ? MixerGroup::Sfx : MixerGroup::Music);
        device.SetClip(source, theme);
        device.SetLooping(source, true);
        device.Play(source);
    }
    const MixerSnapshot loud{"loud", {1.0f, 1.0f, 1.0f}};
    const MixerSnapshot quiet{"quiet", {1.0f, 0.2f, 0.2f}};
    bool toQuiet = true;
    for (auto _ : state) {
        if (!device.GetMixer().InTransition()) {
            device.TransitionTo(toQuiet ? quiet : loud, 1.0f);
            toQuiet = !toQuiet;
        }
        device.Advance(FRAME, FRAME);
    }
    state.SetItemsProcessed(state.iterations() * SOURCES);
}

void BM_NullAudioFrame32Sources(benchmark::State& state) {
    NullAudioDevice device;
    PlayFrames(state, device);
}
BENCHMARK(BM_NullAudioFrame32Sources);

void BM_OpenAlAudioFrame32Sources(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::unique_ptr<OpenAlAudioDevice> device = OpenAlAudioDevice::Open();
    if (!device) {
        state.SkipWithError("no OpenAL device");
        return;
    }
    PlayFrames(state, *device);
}
BENCHMARK(BM_OpenAlAudioFrame32Sources);

}  // namespace
