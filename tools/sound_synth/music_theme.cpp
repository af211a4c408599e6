// The music theme: four bars of a bouncy C major loop (C, Am, F, G) at 120 beats a minute, with a
// marimba-like melody, a round bass, soft chord pads and a light kit. The track loops, so the last
// notes' tails ring into the first bar and the loop point cannot be heard.
#include "tools/sound_synth/sound_recipes.h"
#include "tools/sound_synth/synth.h"

namespace {

constexpr double BEAT = 0.5;              // seconds, at 120 beats a minute
constexpr int BARS = 4;
constexpr double BAR = 4 * BEAT;
constexpr float MUSIC_PEAK = 0.6f;        // under the effects, which must cut through it
constexpr int REST = 0;

struct Chord {
    int root;                             // bass note
    int notes[3];                         // pad notes
};

const Chord CHORDS[BARS] = {
    {48, {60, 64, 67}},   // C
    {45, {57, 60, 64}},   // Am
    {41, {57, 60, 65}},   // F
    {43, {59, 62, 67}},   // G
};

// Eighth notes, one row per bar.
const int MELODY[BARS][8] = {
    {76, 79, 84, 79, 76, REST, 79, 81},
    {81, 84, 88, 84, 81, REST, 79, 76},
    {77, 81, 84, 81, 77, 81, 84, 86},
    {86, 83, 79, 83, 86, REST, 84, 83},
};

Tone Marimba(int note) {
    return Tone{.hz = NoteHz(note), .length = 0.45, .attack = 0.003, .decay = 0.14, .release = 0.05, .amp = 0.3,
                .partials = {{1.0, 1.0}, {4.0, 0.12}}, .brightDecay = 0.6, .fmRatio = 1.0, .fmIndex = 1.1,
                .fmDecay = 0.04};
}

Tone Bass(int note, double length) {
    return Tone{.hz = NoteHz(note), .length = length, .attack = 0.008, .decay = 0.35, .release = 0.04, .amp = 0.42,
                .partials = {{1.0, 1.0}, {2.0, 0.25}, {3.0, 0.1}}};
}

Tone Pad(int note) {
    // A slightly detuned twin and a slow vibrato warm it.
    return Tone{.hz = NoteHz(note), .length = BAR, .attack = 0.25, .decay = 3.0, .release = 0.3, .amp = 0.07,
                .partials = {{1.0, 1.0}, {2.0, 0.3}, {1.003, 0.6}}, .vibratoHz = 4.5, .vibratoSemitones = 0.05};
}

void AddKit(Track& track, double barStart, RandomGenerator& random) {
    for (int beat = 0; beat < 4; ++beat) {
        const double at = barStart + beat * BEAT;
        if (beat % 2 == 0) {
            AddTone(track, at, Tone{.hz = 120.0, .endHz = 45.0, .length = 0.16, .attack = 0.001, .decay = 0.05, .amp = 0.5});
        } else {
            AddNoise(track, at, {0.14, 0.001, 0.045, 0.28, 900.0, 6000.0, 3000.0}, random);   // snare
        }
        for (int half = 0; half < 2; ++half) {
            AddNoise(track, at + half * BEAT / 2, {0.035, 0.0005, 0.01, half ? 0.08 : 0.12, 6000.0, 14000.0, 0.0}, random);
        }
    }
}

}  // namespace

WavFile MakeMusicTheme() {
    Track track(BARS * BAR, true);
    RandomGenerator random(707);
    for (int bar = 0; bar < BARS; ++bar) {
        const double start = bar * BAR;
        const Chord& chord = CHORDS[bar];
        for (int note : chord.notes) AddTone(track, start, Pad(note));
        // Root on the beat, its octave on the off-beat: the bounce of the tune.
        for (int beat = 0; beat < 4; ++beat) {
            AddTone(track, start + beat * BEAT, Bass(chord.root, BEAT * 0.55));
            AddTone(track, start + beat * BEAT + BEAT / 2, Bass(chord.root + 12, BEAT * 0.35));
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            if (MELODY[bar][eighth] != REST) AddTone(track, start + eighth * BEAT / 2, Marimba(MELODY[bar][eighth]));
        }
        AddKit(track, start, random);
    }
    return track.ToWav(MUSIC_PEAK);
}
