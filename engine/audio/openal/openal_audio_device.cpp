/*
 * Turns the base class's source and clip events into OpenAL calls. Open makes the device and
 * context and hands them to the object, whose destructor takes them down again. Buffers and main
 * voices sit in vectors indexed by handle, where 0 marks a slot with nothing to play. Pooled
 * voices move between m_transients, oldest first, and m_idle: BorrowVoice takes one, the start
 * method fills it in and plays it, and OnAdvance gives it back. Without regular OnAdvance calls,
 * finished voices would keep their places and new sounds would cut older ones.
 */
#include "engine/audio/openal/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/base/log.h"

namespace {

constexpr float MIN_PITCH = 0.01f;   // OpenAL cannot play backwards or stand still
// The whole mix's gain: a battle overlaps many hits, deaths and coins, each authored near full
// scale on its own; this keeps their sum under it (measured over the loudest battles, see
// assets/data/README.md), and OpenAL Soft's limiter catches what is left.
constexpr float MIX_HEADROOM = 0.25f;

ALCdevice* Device(void* device) { return static_cast<ALCdevice*>(device); }
ALCcontext* Context(void* context) { return static_cast<ALCcontext*>(context); }

// The preset AL_STOPPED stands if OpenAL rejects the name, so a bad voice reads as finished and
// not as busy.
ALint AlState(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

#if defined(__linux__)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Where no device opens, ALSA and OpenAL Soft each print their own complaints, nine lines before
// our one; that one line says it all. A player's own ALSOFT_LOGLEVEL is left as it is.
void QuietSoundLibraries() {
#if defined(__linux__)
    // A function-local static, so the set-up runs once however many times Open is called.
    static const bool s_quiet = [] {
        setenv("ALSOFT_LOGLEVEL", "0", 0);   // read at OpenAL's first call
        // OpenAL loads ALSA itself, the same library instance; kept open so the handler stays set.
        if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
            using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
            using SetHandler = int (*)(Handler);
            if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
        }
        return true;
    }();
    (void)s_quiet;
#endif
}

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open() {
    // Has to come before alcOpenDevice, which would otherwise read the environment and print
    // first.
    QuietSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Info("audio: no sound device could be opened; carrying on without sound");
        return nullptr;
    }
    // The limiter is asked for only where the extension exists; otherwise null attributes give a
    // default context. The closing 0 ends the list of pairs.
    const bool limiter = alcIsExtensionPresent(device, "ALC_SOFT_output_limiter");
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    ALCcontext* context = alcCreateContext(device, limiter ? attributes : nullptr);
    // Either step can fail, so the context may or may not exist here; it has to go before its
    // device is closed.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Info("audio: the sound device refused a playback context; carrying on without sound");
        return nullptr;
    }
    // With no distance model a position gives direction only. The listener's gain scales every
    // voice: one at gain 1 leaves at 0.25.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, MIX_HEADROOM);
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(void* device, void* context) : m_device(device), m_context(context) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // Borrowed voices join the idle ones so that one loop deletes both. Sources go before buffers
    // because OpenAL will not delete a buffer still attached to a source, and the context is
    // released before it is destroyed, with the device last.
    for (const Transient& voice : m_transients) m_idle.push_back(voice.al);
    for (ALuint al : m_idle) alDeleteSources(1, &al);
    for (ALuint al : m_mains) {
        if (al) alDeleteSources(1, &al);
    }
    for (ALuint buffer : m_buffers) {
        if (buffer) alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(m_context));
    alcCloseDevice(Device(m_device));
}

// Gives 0 for a null handle, a clip past the end and a clip OpenAL refused; StartVoice and
// BorrowVoice take that as nothing to play.
unsigned OpenAlAudioDevice::Buffer(AudioClip clip) const {
    return clip && Index(clip) < m_buffers.size() ? m_buffers[Index(clip)] : 0;
}

void OpenAlAudioDevice::OnClipLoaded(AudioClip clip, const WavFile& wav) {
    ALuint buffer = 0;
    // Clears any older error, so the check below answers for this upload alone.
    alGetError();
    alGenBuffers(1, &buffer);
    const ALenum format = wav.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, wav.samples.data(), static_cast<ALsizei>(wav.samples.size() * sizeof(int16_t)),
                 wav.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("audio: OpenAL refused the clip \"", ClipName(clip), "\"");
        if (buffer) alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    // Clips may arrive with gaps in their indices; skipped slots hold 0. A refused clip is stored
    // as 0 too, and later plays of it stay silent.
    if (m_buffers.size() <= Index(clip)) m_buffers.resize(Index(clip) + 1, 0);
    m_buffers[Index(clip)] = buffer;
}

void OpenAlAudioDevice::OnSourceCreated(AudioSource source) {
    ALuint al = 0;
    alGenSources(1, &al);
    // Relative to the listener and left at the default origin, so a source's main voice stays
    // centred wherever the listener is.
    alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
    if (m_mains.size() <= Index(source)) m_mains.resize(Index(source) + 1, 0);
    m_mains[Index(source)] = al;
    ApplySource(source);
}

void OpenAlAudioDevice::OnSourceDestroyed(AudioSource source) {
    // A reference, so the 0 lands in the slot itself. The slot stays, as removing it would shift
    // the index of the sources after it.
    ALuint& al = m_mains[Index(source)];
    alDeleteSources(1, &al);
    al = 0;
}

void OpenAlAudioDevice::OnSourceChanged(AudioSource source) { ApplySource(source); }

void OpenAlAudioDevice::ApplySource(AudioSource source) {
    const SourceState* state = State(source);
    const ALuint al = m_mains[Index(source)];
    // OnGainsChanged walks every slot, destroyed ones included, and those stop here.
    if (!state || !al) return;
    alSourcef(al, AL_GAIN, state->volume * GetMixer().Gain(state->group));
    alSourcef(al, AL_PITCH, std::max(state->pitch, MIN_PITCH));
    alSourcei(al, AL_LOOPING, state->looping ? AL_TRUE : AL_FALSE);
    // One-shots carry their owner's volume and pitch, so they have to follow each change to it.
    ForOneShots(source, [this](Transient& voice) { ApplyTransient(voice); });
}

// With a scale of 0.5, a group gain of 0.8 and an owner at volume 0.5, the voice plays at 0.2.
// Where State finds no owner, the voice's own volume and pitch 1 stand.
void OpenAlAudioDevice::ApplyTransient(const Transient& voice) {
    float gain = voice.volume * GetMixer().Gain(voice.group);
    float pitch = 1.0f;
    if (const SourceState* owner = State(voice.owner)) {
        gain *= owner->volume;
        pitch = std::max(owner->pitch, MIN_PITCH);
    }
    alSourcef(voice.al, AL_GAIN, gain);
    alSourcef(voice.al, AL_PITCH, pitch);
}

// Hands out references into m_transients, so fn must not add or remove voices.
template <class Fn>
void OpenAlAudioDevice::ForOneShots(AudioSource source, Fn fn) {
    for (Transient& voice : m_transients) {
        if (voice.owner == source) fn(voice);
    }
}

void OpenAlAudioDevice::StartVoice(AudioSource source) {
    const ALuint al = m_mains[Index(source)];
    const ALuint buffer = Buffer(State(source)->clip);
    if (!al || !buffer) return;
    // OpenAL refuses a new buffer on a playing or paused source, so a restart has to stop it
    // first.
    alSourceStop(al);
    alSourcei(al, AL_BUFFER, static_cast<ALint>(buffer));
    ApplySource(source);
    alSourcePlay(al);
}

// Tries an idle voice, then a new OpenAL source while fewer than 48 are in use, then the oldest
// one playing. Null means the clip has no buffer or OpenAL gave no source. The pointer holds only
// until m_transients next changes.
OpenAlAudioDevice::Transient* OpenAlAudioDevice::BorrowVoice(AudioClip clip) {
    const ALuint buffer = Buffer(clip);
    if (!buffer) return nullptr;
    ALuint al = 0;
    if (!m_idle.empty()) {
        al = m_idle.back();
        m_idle.pop_back();
    } else if (m_transients.size() < MAX_TRANSIENT_VOICES) {
        alGetError();
        alGenSources(1, &al);
        if (alGetError() != AL_NO_ERROR) return nullptr;
    } else {
        al = m_transients.front().al;   // the oldest sound is the least missed
        alSourceStop(al);
        m_transients.erase(m_transients.begin());
    }
    alSourcei(al, AL_BUFFER, static_cast<ALint>(buffer));
    // A looping voice would never stop by itself, and OnAdvance could not take it back.
    alSourcei(al, AL_LOOPING, AL_FALSE);
    m_transients.push_back(Transient{al, {}, MixerGroup::Sfx, 1.0f});
    return &m_transients.back();
}

// A pan places the voice on a unit circle around the listener, ahead of it: at the reference
// distance, so it is as loud as a centred one, only from the side.
void OpenAlAudioDevice::StartOneShot(AudioSource source, AudioClip clip, float volumeScale, float pan) {
    Transient* voice = BorrowVoice(clip);
    if (!voice) return;
    voice->owner = source;
    voice->group = State(source)->group;
    voice->volume = volumeScale;
    alSourcei(voice->al, AL_SOURCE_RELATIVE, AL_TRUE);
    // Pan 0 gives (0, 0, -1), straight ahead; 0.6 gives (0.6, 0, -0.8). The inner max keeps the
    // square root from a negative number if pan goes past 1 either way.
    alSource3f(voice->al, AL_POSITION, pan, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - pan * pan)));
    ApplyTransient(*voice);
    if (IsPaused(source)) return;   // starts when the source resumes
    alSourcePlay(voice->al);
}

void OpenAlAudioDevice::StartAtPoint(AudioClip clip, Vec3 position, float volume, MixerGroup group) {
    Transient* voice = BorrowVoice(clip);
    if (!voice) return;
    voice->group = group;
    voice->volume = volume;
    // World coordinates here. A pooled voice may still be set relative from a one-shot, so both
    // start methods set the flag.
    alSourcei(voice->al, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(voice->al, AL_POSITION, position.x, position.y, position.z);
    ApplyTransient(*voice);
    alSourcePlay(voice->al);
}

void OpenAlAudioDevice::PauseVoices(AudioSource source) {
    alSourcePause(m_mains[Index(source)]);
    ForOneShots(source, [](Transient& voice) { alSourcePause(voice.al); });
}

void OpenAlAudioDevice::ResumeVoices(AudioSource source) {
    // Playing a stopped source would start its clip from the beginning, so the main voice is
    // resumed only if it was really paused.
    if (AlState(m_mains[Index(source)]) == AL_PAUSED) alSourcePlay(m_mains[Index(source)]);
    ForOneShots(source, [](Transient& voice) { alSourcePlay(voice.al); });
}

void OpenAlAudioDevice::StopVoices(AudioSource source) {
    alSourceStop(m_mains[Index(source)]);
    ForOneShots(source, [](Transient& voice) { alSourceStop(voice.al); });
}

bool OpenAlAudioDevice::VoiceSounding(AudioSource source) const {
    // A paused voice counts as not sounding.
    return AlState(m_mains[Index(source)]) == AL_PLAYING;
}

float OpenAlAudioDevice::VoiceTime(AudioSource source) const {
    ALfloat seconds = 0.0f;
    alGetSourcef(m_mains[Index(source)], AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioDevice::OnGainsChanged() {
    // Handles count from 1, so slot 0 belongs to handle 1. ApplySource already covers the
    // one-shots of live sources, which leaves the ownerless voices to the second loop.
    for (size_t i = 0; i < m_mains.size(); ++i) ApplySource(AudioSource{static_cast<uint32_t>(i + 1)});
    for (const Transient& voice : m_transients) {
        if (!voice.owner) ApplyTransient(voice);
    }
}

// Packs the voices still in use to the front: of A, B and C with B finished, C moves to slot 1 and
// the size becomes 2. Their order survives, and BorrowVoice needs it to find the oldest at the
// front.
void OpenAlAudioDevice::OnAdvance(float) {
    size_t kept = 0;
    for (const Transient& voice : m_transients) {
        const ALint state = AlState(voice.al);
        // A one-shot waiting for its paused source has not started yet, so it is not finished either.
        const bool finished = state == AL_STOPPED || (state == AL_INITIAL && !IsPaused(voice.owner));
        if (finished) {
            alSourcei(voice.al, AL_BUFFER, 0);
            m_idle.push_back(voice.al);
        } else {
            m_transients[kept++] = voice;
        }
    }
    m_transients.resize(kept);
}
