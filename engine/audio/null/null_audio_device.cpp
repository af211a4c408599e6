/*
 * Plays no sound but keeps a log of every start and a simulated main voice per source, so playing
 * state and playback time still behave as if clips ran. Voices sit at the same index as their
 * sources and move on in OnAdvance. One-shots and sounds at a point are logged without a voice, so
 * they never make a source count as playing.
 */
#include "engine/audio/null/null_audio_device.h"

#include <cmath>

#include "engine/base/game_clock.h"

const char* PlayKindName(PlayKind kind) {
    switch (kind) {
        case PlayKind::Source: return "source";
        case PlayKind::OneShot: return "one_shot";
        case PlayKind::AtPoint: return "at_point";
    }
    return "?";
}

void NullAudioDevice::OnSourceCreated(AudioSource source) {
    if (m_voices.size() <= Index(source)) m_voices.resize(Index(source) + 1);
}

void NullAudioDevice::StartVoice(AudioSource source) {
    // Dereferenced unchecked, since the base class calls this for live sources alone.
    const SourceState& state = *State(source);
    m_voices[Index(source)] = Voice{true, false, 0.0f};
    // The gain is the mixer's at the moment of the start; a later glide does not alter the record.
    Record({std::string(ClipName(state.clip)), PlayKind::Source, state.group, state.volume,
            GetMixer().Gain(state.group), state.pitch, state.looping});
}

void NullAudioDevice::StartOneShot(AudioSource source, AudioClip clip, float volumeScale, float pan) {
    const SourceState& state = *State(source);
    PlayRecord record{std::string(ClipName(clip)), PlayKind::OneShot, state.group, state.volume * volumeScale,
                      GetMixer().Gain(state.group), state.pitch, false};
    record.pan = pan;
    Record(std::move(record));
}

void NullAudioDevice::StartAtPoint(AudioClip clip, Vec3 position, float volume, MixerGroup group) {
    PlayRecord record{std::string(ClipName(clip)), PlayKind::AtPoint, group, volume, GetMixer().Gain(group), 1.0f, false};
    record.position = position;
    Record(std::move(record));
}

void NullAudioDevice::PauseVoices(AudioSource source) { m_voices[Index(source)].paused = true; }

void NullAudioDevice::ResumeVoices(AudioSource source) { m_voices[Index(source)].paused = false; }

// A fresh voice is silent, unpaused and at time 0, which is also what a finished clip leaves
// behind.
void NullAudioDevice::StopVoices(AudioSource source) { m_voices[Index(source)] = Voice{}; }

bool NullAudioDevice::VoiceSounding(AudioSource source) const {
    const Voice& voice = m_voices[Index(source)];
    return voice.sounding && !voice.paused;
}

float NullAudioDevice::VoiceTime(AudioSource source) const { return m_voices[Index(source)].time; }

void NullAudioDevice::OnAdvance(float realDelta) {
    for (size_t i = 0; i < m_voices.size(); ++i) {
        Voice& voice = m_voices[i];
        if (!voice.sounding || voice.paused) continue;
        const AudioSource source{static_cast<uint32_t>(i + 1)};
        const SourceState* state = State(source);
        const float length = state ? ClipLength(state->clip) : 0.0f;
        // Pitch scales the clock: 0.1 s at pitch 2 moves 0.2 s into the clip. A negative pitch
        // counts as 0 and holds the position.
        voice.time += realDelta * std::max(state ? state->pitch : 1.0f, 0.0f);
        if (voice.time < length) continue;
        if (state && state->looping && length > 0.0f) {
            // Keeps the overshoot so loops stay in time: 2.1 s into a 2 s clip becomes 0.1 s. The
            // length test above keeps a zero length out of fmod; such a clip ends even when
            // looping.
            voice.time = std::fmod(voice.time, length);
        } else {
            voice = Voice{};
        }
    }
}

void NullAudioDevice::Record(PlayRecord record) {
    const GameClock& clock = GameClock::Current();
    record.gameTime = clock.Time();
    record.frame = clock.FrameCount();
    m_plays.push_back(std::move(record));
    // Drops the oldest record past the limit, while the play count goes on counting dropped ones
    // too.
    if (m_plays.size() > MAX_RECORDS) m_plays.pop_front();
    ++m_playCount;
}
