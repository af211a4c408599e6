/*
 * Turns play, pause and fade requests into calls on one device source. Play and PlayOneShot share
 * that source, while pauses and volume changes over time run as routines that step once per frame.
 * Init must come first, because the other methods use the device without checking it. The channel
 * keeps handles to its end notice and its pause fade so that a newer one can replace them.
 */
#include "toolkit/audio/audio_channel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/game_clock.h"
#include "engine/base/math.h"

namespace QVAudio {
namespace {

bool Approximately(float a, float b) { return std::abs(a - b) < 1e-5f; }

// A negative time would fade away from the target for ever, so it counts as none.
bool AtOnce(float time) { return time <= 0.0f || Approximately(time, 0.0f); }

}  // namespace

void AudioChannel::Init(AudioDevice& device, MixerGroup group) {
    m_device = &device;
    m_audioMixerGroup = group;
    m_audioSource = device.CreateSource(group);
}

void AudioChannel::OnDestroy() {
    // The program may close its sound device before the scene goes; its sources went with it.
    if (m_device && &AudioDevice::Current() == m_device) m_device->DestroySource(m_audioSource);
    BaseBehaviour::OnDestroy();
}

void AudioChannel::SetLooping(bool looping) { m_device->SetLooping(m_audioSource, looping); }

// A clip refused because the channel is busy also drops its callback, which then never runs. The
// base volume is read when the clip starts: base 0.5 and clip volume 0.8 set the source to 0.4,
// and a later SetVolume does not change that by itself.
void AudioChannel::Play(const AudioClipReference& clip, uint64_t delay, bool force, bool looping, Callback callback,
                        float pitch) {
    if (!clip.audioClip) return;
    if (m_device->IsPlaying(m_audioSource) && !force) return;
    m_device->SetClip(m_audioSource, clip.audioClip);
    m_device->SetPitch(m_audioSource, pitch);
    m_callback = std::move(callback);
    m_device->SetVolume(m_audioSource, m_baseVolume * clip.volume);
    m_device->SetLooping(m_audioSource, looping);
    // Only the clip now playing may announce its end: a replaced clip never ends.
    StopRoutine(m_endNotice);
    m_endNotice = StartRoutine(EndNotice(m_device->ClipLength(clip.audioClip)));
    // A delay of 22050 samples becomes 0.5 seconds. The division is done in double because a float
    // cannot hold large sample counts exactly.
    m_device->Play(m_audioSource, static_cast<float>(static_cast<double>(delay) / DELAY_SAMPLE_RATE));
}

Routine AudioChannel::EndNotice(float seconds) {
    co_await Seconds(seconds);
    if (m_callback) m_callback();
}

void AudioChannel::PlayOneShot(const AudioClipReference& clip, float volume, float pitch, float pan) {
    if (!clip.audioClip) return;
    m_device->PlayOneShot(m_audioSource, clip.audioClip, clip.volume * volume, pan);
    m_device->SetPitch(m_audioSource, pitch);
}

void AudioChannel::Stop() { m_device->Stop(m_audioSource); }

void AudioChannel::Pause(float time) { SetPaused(true, time); }

void AudioChannel::Unpause(float time) { SetPaused(false, time); }

void AudioChannel::SetPaused(bool paused, float time) {
    // The flag changes at once, so GetChannelPaused already gives the new state while a fade is
    // still running.
    m_channelPaused = paused;
    if (AtOnce(time)) {
        if (paused) {
            m_device->Pause(m_audioSource);
        } else {
            m_device->Resume(m_audioSource);
        }
        return;
    }
    // Two pause fades at once would pull the volume in opposite directions.
    StopRoutine(m_pauseFn);
    m_pauseFn = StartRoutine(ChannelFade(paused ? 0.0f : m_baseVolume, time));
}

Routine AudioChannel::ChannelFade(float target, float time) {
    target = std::clamp(target, 0.0f, 1.0f);   // the source cannot go past these, so a fade would never arrive
    const float start = m_device->Volume(m_audioSource);
    // A source at zero may have been paused by an earlier fade, so it has to run again before the
    // volume rises.
    if (start <= 0.0f && target > 0.0f) m_device->Resume(m_audioSource);
    for (;;) {
        // The start volume stays fixed, so the steps are even: from 1 to 0 over 2 seconds, a frame
        // of 0.25 seconds moves the volume by 0.125.
        const float volume = m_device->Volume(m_audioSource) + (target - start) * Time::DeltaTime() / time;
        // A step can jump over the target, so passing it in the fade's direction counts as
        // arriving.
        const bool arrived = Approximately(volume, target) || (target >= start ? volume >= target : volume <= target);
        if (arrived) {
            m_device->SetVolume(m_audioSource, target);
            if (target <= 0.0f) m_device->Pause(m_audioSource);
            co_return;
        }
        m_device->SetVolume(m_audioSource, volume);
        co_await NextFrame();
    }
}

void AudioChannel::FadeVolume(float volume, float time) {
    // Besides acting at once, this keeps a zero time out of the division in LinearFade.
    if (time <= 0.0f) {
        m_device->SetVolume(m_audioSource, volume);
        return;
    }
    StartRoutine(LinearFade(volume, time));
}

Routine AudioChannel::LinearFade(float volume, float time) {
    const float from = m_device->Volume(m_audioSource);
    float timer = 0.0f;
    while (timer < time) {
        timer += Time::DeltaTime();
        // The last frame may overrun, say 1.1 of 1.0 seconds; the clamp stops the volume from
        // going past its target.
        m_device->SetVolume(m_audioSource, Mathf::Lerp(from, volume, std::clamp(timer / time, 0.0f, 1.0f)));
        co_await NextFrame();
    }
    m_device->SetVolume(m_audioSource, volume);
}

}  // namespace QVAudio
