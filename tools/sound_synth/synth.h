// Synth: the few building blocks our sounds are made of. A Track is a mono buffer at 44.1 kHz that
// voices are mixed into; a looping track folds what runs past its end back to its start, so a
// note's tail rings on across the loop point instead of being cut. Tones are additive partials
// with an optional decaying FM brightness, a pitch glide and vibrato; bursts are filtered noise
// whose cutoff can sweep. Noise comes from a fixed seed, so every build writes the same files.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/audio/wav_file.h"
#include "engine/base/random.h"

constexpr int SAMPLE_RATE = 44100;

double NoteHz(int midiNote);   // 69 = A4 = 440 Hz

class Track {
public:
    Track(double seconds, bool loops);
    void Add(size_t at, float value);
    size_t Size() const { return m_samples.size(); }
    // Scales to the peak (0..1), fades the last milliseconds of a one-off sound, and quantises.
    WavFile ToWav(float peak) const;

private:
    std::vector<float> m_samples;
    bool m_loops;
};

struct Tone {
    double hz = 440.0;
    double endHz = 0.0;            // 0: no glide; else an exponential glide over the length
    double length = 0.2;           // seconds
    double attack = 0.005;
    double decay = 0.1;            // time constant of the exponential fall after the attack
    double release = 0.01;         // fade out at the end of the length
    double amp = 0.5;
    std::vector<std::pair<double, double>> partials{};   // frequency ratio, amplitude; none: a pure sine
    double brightDecay = 0.0;      // higher partials die faster: decay / (1 + brightDecay * (ratio - 1))
    double fmRatio = 0.0;          // 0: no FM
    double fmIndex = 0.0;
    double fmDecay = 1.0;          // time constant of the FM index
    double vibratoHz = 0.0;
    double vibratoSemitones = 0.0;
};

struct NoiseBurst {
    double length = 0.1;
    double attack = 0.001;
    double decay = 0.05;
    double amp = 0.5;
    double highPassHz = 100.0;
    double lowPassHz = 8000.0;
    double endLowPassHz = 0.0;     // 0: no sweep
};

void AddTone(Track& track, double start, const Tone& tone);
void AddNoise(Track& track, double start, const NoiseBurst& burst, RandomGenerator& random);
