/*
 * Checks each request against the stored source and clip tables, updates that state, then calls
 * the backend's virtual hooks to make or change the sound. A source's start goes through Play,
 * which either starts a voice at once or leaves a countdown for Advance to finish. Advance moves
 * the mixer first, then the countdowns, then the backend's voices, so a delayed sound starts with
 * this frame's gains. Ids are table index plus one, and since neither table shrinks, an id keeps
 * its meaning for the device's life.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/null/null_audio_device.h"
#include "engine/base/game_clock.h"
#include "engine/base/log.h"

namespace {
AudioDevice* s_current = nullptr;
}

AudioDevice& AudioDevice::Current() {
    if (s_current) return *s_current;
    // Built on the first call that finds no device set, so callers can play sounds without testing
    // for null.
    static NullAudioDevice s_spare;
    return s_spare;
}

// The pointer is stored without ownership: the device must stay alive until another one, or null,
// is set.
void AudioDevice::SetCurrent(AudioDevice* device) { s_current = device; }

AudioClip AudioDevice::LoadClip(const std::string& path) {
    const std::string name = std::filesystem::path(path).stem().string();
    // The file stem is the key, so loading "b/hit.wav" after "a/hit.wav" returns the clip from a
    // without opening the second file.
    if (AudioClip known = FindClip(name)) return known;
    std::string error;
    std::optional<WavFile> wav = WavFile::Read(path, error);
    if (!wav) {
        Log::Error(error);
        return {};
    }
    m_clips.push_back({name, wav->LengthSeconds()});
    // The size after the push is the new id: the first clip sits at index 0 and gets id 1. The
    // entry goes in before the hook runs, so a backend can already look up the clip's name and
    // length.
    const AudioClip clip{static_cast<uint32_t>(m_clips.size())};
    OnClipLoaded(clip, *wav);
    return clip;
}

AudioClip AudioDevice::FindClip(std::string_view name) const {
    for (size_t i = 0; i < m_clips.size(); ++i) {
        if (m_clips[i].name == name) return AudioClip{static_cast<uint32_t>(i + 1)};
    }
    return {};
}

// The view points into the clip table, which a later LoadClip may reallocate; copy the name to
// keep it longer. No clip or an unknown id gives an empty view.
std::string_view AudioDevice::ClipName(AudioClip clip) const {
    return clip && Index(clip) < m_clips.size() ? std::string_view(m_clips[Index(clip)].name) : std::string_view();
}

float AudioDevice::ClipLength(AudioClip clip) const {
    return clip && Index(clip) < m_clips.size() ? m_clips[Index(clip)].length : 0.0f;
}

// Null for no source, an unknown id or a destroyed source. The pointer goes into a vector, so it
// must not be held across CreateSource.
const AudioDevice::SourceState* AudioDevice::State(AudioSource source) const {
    if (!source || Index(source) >= m_sources.size()) return nullptr;
    const SourceState& state = m_sources[Index(source)];
    return state.alive ? &state : nullptr;
}

AudioDevice::SourceState* AudioDevice::MutableState(AudioSource source) {
    return const_cast<SourceState*>(State(source));
}

AudioSource AudioDevice::CreateSource(MixerGroup group) {
    SourceState state;
    state.group = group;
    m_sources.push_back(state);
    const AudioSource source{static_cast<uint32_t>(m_sources.size())};
    OnSourceCreated(source);
    return source;
}

void AudioDevice::DestroySource(AudioSource source) {
    SourceState* state = MutableState(source);
    if (!state) return;
    StopVoices(source);
    OnSourceDestroyed(source);
    // Cleared last, because State returns null from here on and the hooks above may still need to
    // read the source.
    state->alive = false;
}

template <class Change>
void AudioDevice::ChangeSource(AudioSource source, Change change) {
    if (SourceState* state = MutableState(source)) {
        change(*state);
        // The hook comes after the change, so a backend reading the state sees the new value.
        OnSourceChanged(source);
    }
}

template <class T>
T AudioDevice::ReadSource(AudioSource source, T SourceState::*field, T otherwise) const {
    const SourceState* state = State(source);
    return state ? state->*field : otherwise;
}

MixerGroup AudioDevice::Group(AudioSource source) const { return ReadSource(source, &SourceState::group, MixerGroup::Sfx); }

void AudioDevice::SetClip(AudioSource source, AudioClip clip) {
    SourceState* state = MutableState(source);
    // Setting the same clip again leaves it playing; a different one also cancels a delayed start
    // and a pause through Stop.
    if (!state || state->clip == clip) return;
    Stop(source);
    state->clip = clip;
}

AudioClip AudioDevice::Clip(AudioSource source) const { return ReadSource(source, &SourceState::clip, AudioClip{}); }

void AudioDevice::SetVolume(AudioSource source, float volume) {
    ChangeSource(source, [volume](SourceState& state) { state.volume = std::clamp(volume, 0.0f, 1.0f); });
}

float AudioDevice::Volume(AudioSource source) const { return ReadSource(source, &SourceState::volume, 0.0f); }

void AudioDevice::SetPitch(AudioSource source, float pitch) {
    ChangeSource(source, [pitch](SourceState& state) { state.pitch = pitch; });
}

float AudioDevice::Pitch(AudioSource source) const { return ReadSource(source, &SourceState::pitch, 1.0f); }

void AudioDevice::SetLooping(AudioSource source, bool looping) {
    ChangeSource(source, [looping](SourceState& state) { state.looping = looping; });
}

bool AudioDevice::Looping(AudioSource source) const { return ReadSource(source, &SourceState::looping, false); }

bool AudioDevice::IsPaused(AudioSource source) const { return ReadSource(source, &SourceState::paused, false); }

void AudioDevice::Play(AudioSource source, float delaySeconds) {
    SourceState* state = MutableState(source);
    if (!state) return;
    // Also ends the source's one-shots and happens even when there is no clip to start, so Play on
    // an empty source acts as a stop.
    StopVoices(source);
    state->paused = false;
    state->waiting = false;
    if (!state->clip) return;
    if (delaySeconds > 0.0f) {
        state->waiting = true;
        state->delayLeft = delaySeconds;
        return;
    }
    StartVoice(source);
}

void AudioDevice::PlayOneShot(AudioSource source, AudioClip clip, float volumeScale, float pan) {
    if (!State(source) || !clip || Index(clip) >= m_clips.size()) return;
    StartOneShot(source, clip, std::max(volumeScale, 0.0f), std::clamp(pan, -1.0f, 1.0f));
}

void AudioDevice::Pause(AudioSource source) {
    SourceState* state = MutableState(source);
    if (!state || state->paused) return;
    // A delayed start stays waiting while paused: Advance skips it, and after Resume it counts on
    // from the delay that was left.
    state->paused = true;
    PauseVoices(source);
}

void AudioDevice::Resume(AudioSource source) {
    SourceState* state = MutableState(source);
    if (!state || !state->paused) return;
    state->paused = false;
    ResumeVoices(source);
}

void AudioDevice::Stop(AudioSource source) {
    SourceState* state = MutableState(source);
    if (!state) return;
    state->waiting = false;
    state->paused = false;
    StopVoices(source);
}

bool AudioDevice::IsPlaying(AudioSource source) const {
    const SourceState* state = State(source);
    if (!state || state->paused) return false;
    return state->waiting || VoiceSounding(source);
}

float AudioDevice::PlaybackTime(AudioSource source) const {
    const SourceState* state = State(source);
    if (!state || state->waiting) return 0.0f;
    return VoiceTime(source);
}

void AudioDevice::PlayClipAtPoint(AudioClip clip, Vec3 position, float volume, MixerGroup group) {
    if (!clip || Index(clip) >= m_clips.size()) return;
    StartAtPoint(clip, position, std::clamp(volume, 0.0f, 1.0f), group);
}

void AudioDevice::TransitionTo(const MixerSnapshot& snapshot, float seconds, AudioTime time) {
    m_mixer.TransitionTo(snapshot, seconds, time);
    // An immediate change leaves the mixer with no glide for Advance to report, so the backend
    // must hear of the new gains here.
    if (seconds <= 0.0f) OnGainsChanged();
}

void AudioDevice::Advance(float gameDelta, float realDelta) {
    if (m_mixer.Advance(gameDelta, realDelta)) OnGainsChanged();
    for (size_t i = 0; i < m_sources.size(); ++i) {
        SourceState& state = m_sources[i];
        if (!state.alive || !state.waiting || state.paused) continue;
        // With 0.05 s left and a 0.02 s frame, 0.03 s remains and the source waits on; at zero or
        // below the clip starts from its beginning.
        state.delayLeft -= realDelta;
        if (state.delayLeft > 0.0f) continue;
        state.waiting = false;
        StartVoice(AudioSource{static_cast<uint32_t>(i + 1)});
    }
    OnAdvance(realDelta);
}

void AudioDevice::LayoutAndRender() {
    const GameClock& clock = GameClock::Current();
    Advance(clock.DeltaTime(), clock.UnscaledDeltaTime());
}
