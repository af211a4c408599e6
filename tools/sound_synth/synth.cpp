/*
 * Renders voices sample by sample and mixes them by addition into a float buffer, which is scaled
 * and quantised to 16 bits only at the end. AddTone and AddNoise shape each sample with the same
 * envelope and pass it to Track::Add, which alone decides whether a position past the end wraps or
 * is dropped. Noise advances the caller's generator, so the order of bursts sharing one generator
 * affects the result.
 */
#include "tools/sound_synth/synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TAU = 6.283185307179586;
constexpr double END_FADE_SECONDS = 0.005;

// Negative times clamp to zero before the unsigned conversion; fractions of a sample are dropped.
size_t ToSample(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * SAMPLE_RATE); }

// Attack, then an exponential fall, then a short release to silence at the end of the length.
double Envelope(double t, double length, double attack, double decay, double release) {
    // A zero attack never reaches the division, because t starts at 0.
    double level = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    const double untilEnd = length - t;
    if (untilEnd < release) level *= std::max(0.0, untilEnd / release);
    return level;
}

// The cap at 0.45 of the sample rate, 19845 Hz, stays below half the rate. At 0 Hz the coefficient
// is 0, so a high-pass built on it removes nothing.
double OnePoleCoefficient(double hz) { return 1.0 - std::exp(-TAU * std::min(hz, SAMPLE_RATE * 0.45) / SAMPLE_RATE); }

}  // namespace

double NoteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

Track::Track(double seconds, bool loops) : m_samples(ToSample(seconds), 0.0f), m_loops(loops) {}

void Track::Add(size_t at, float value) {
    if (m_loops) {
        // The modulo needs a non-empty buffer. In an 8 second loop of 352800 samples, position
        // 352810 lands on 10.
        m_samples[at % m_samples.size()] += value;
    } else if (at < m_samples.size()) {
        m_samples[at] += value;
    }
}

WavFile Track::ToWav(float peak) const {
    float loudest = 0.0f;
    for (float s : m_samples) loudest = std::max(loudest, std::abs(s));
    // A silent track keeps scale 0 instead of dividing by zero.
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    WavFile wav;
    wav.sampleRate = SAMPLE_RATE;
    wav.channels = 1;
    wav.samples.resize(m_samples.size());
    const size_t fade = m_loops ? 0 : std::min(ToSample(END_FADE_SECONDS), m_samples.size());
    for (size_t i = 0; i < m_samples.size(); ++i) {
        float s = m_samples[i] * scale;
        const size_t fromEnd = m_samples.size() - i;
        // With a 220-sample fade the gain runs from 219/220 down to exactly 0 on the last sample.
        // A loop has fade 0, which fromEnd never reaches, so nothing is divided by it.
        if (fromEnd <= fade) s *= static_cast<float>(fromEnd - 1) / static_cast<float>(fade);
        wav.samples[i] = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    }
    return wav;
}

void AddTone(Track& track, double start, const Tone& tone) {
    static const std::vector<std::pair<double, double>> s_sine{{1.0, 1.0}};
    const auto& partials = tone.partials.empty() ? s_sine : tone.partials;
    const size_t first = ToSample(start);
    const size_t count = ToSample(tone.length);
    std::vector<double> phases(partials.size(), 0.0);
    double fmPhase = 0.0;
    for (size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / SAMPLE_RATE;
        double hz = tone.hz;
        // Equal times give equal pitch ratios: 120 to 45 Hz passes about 73.5 Hz halfway.
        if (tone.endHz > 0.0) hz *= std::pow(tone.endHz / tone.hz, t / tone.length);
        if (tone.vibratoHz > 0.0) hz *= std::pow(2.0, tone.vibratoSemitones / 12.0 * std::sin(TAU * tone.vibratoHz * t));
        const double modulation =
            tone.fmRatio > 0.0 ? tone.fmIndex * std::exp(-t / tone.fmDecay) * std::sin(fmPhase) : 0.0;
        double value = 0.0;
        for (size_t p = 0; p < partials.size(); ++p) {
            const auto [ratio, amp] = partials[p];
            const double decay = tone.decay / (1.0 + tone.brightDecay * (ratio - 1.0));
            value += amp * Envelope(t, tone.length, tone.attack, decay, tone.release) * std::sin(phases[p] + modulation);
            // Accumulating phase keeps the wave continuous while glide and vibrato change hz.
            phases[p] += TAU * hz * ratio / SAMPLE_RATE;
        }
        fmPhase += TAU * hz * tone.fmRatio / SAMPLE_RATE;
        track.Add(first + n, static_cast<float>(value * tone.amp));
    }
}

void AddNoise(Track& track, double start, const NoiseBurst& burst, RandomGenerator& random) {
    const size_t first = ToSample(start);
    const size_t count = ToSample(burst.length);
    const double highPass = OnePoleCoefficient(burst.highPassHz);
    double low1 = 0.0;
    double low = 0.0;
    double lowOfHigh = 0.0;
    for (size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / SAMPLE_RATE;
        double cutoff = burst.lowPassHz;
        if (burst.endLowPassHz > 0.0) cutoff *= std::pow(burst.endLowPassHz / burst.lowPassHz, t / burst.length);
        // One draw per sample, so changing a burst's length shifts the noise of later bursts on
        // the same generator.
        const double white = random.Range(-1.0f, 1.0f);
        // Two poles of low-pass for a softer top, then the high-pass as the input minus its own low-pass.
        const double a = OnePoleCoefficient(cutoff);
        low1 += a * (white - low1);
        low += a * (low1 - low);
        lowOfHigh += highPass * (low - lowOfHigh);
        const double band = low - lowOfHigh;
        const double level = Envelope(t, burst.length, burst.attack, burst.decay, 0.005);
        track.Add(first + n, static_cast<float>(band * level * burst.amp));
    }
}
