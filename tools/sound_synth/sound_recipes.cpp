#include "tools/sound_synth/sound_recipes.h"

#include "tools/sound_synth/synth.h"

namespace {

constexpr float EFFECT_PEAK = 0.7f;   // about -3 dBFS: loud enough on a phone, room for overlaps

// Bell and plucked timbres: FM whose index dies away, so each note starts bright and mellows.
Tone Bell(double hz, double length, double decay, double amp) {
    return Tone{.hz = hz, .length = length, .attack = 0.002, .decay = decay, .release = 0.03, .amp = amp,
                .fmRatio = 3.5, .fmIndex = 2.0, .fmDecay = decay * 0.4};
}

// Struck metal: inharmonic partials (those of a free bar) whose high ones fade first.
Tone Metal(double hz, double decay, double amp) {
    return Tone{.hz = hz, .length = decay * 5.0, .attack = 0.0005, .decay = decay, .release = 0.05, .amp = amp,
                .partials = {{1.0, 1.0}, {2.76, 0.7}, {5.40, 0.45}, {8.93, 0.3}, {13.34, 0.15}},
                .brightDecay = 0.35};
}

Tone Thump(double fromHz, double toHz, double length, double decay, double amp) {
    return Tone{.hz = fromHz, .endHz = toHz, .length = length, .attack = 0.001, .decay = decay, .amp = amp};
}

// The same voice on another note, held for another time: the second note of a two-note jingle.
Tone Retuned(Tone tone, double hz, double length, double decay) {
    tone.hz = hz;
    tone.length = length;
    tone.decay = decay;
    return tone;
}

WavFile ButtonClick() {
    Track track(0.08, false);
    RandomGenerator random(101);
    Tone tick = Thump(1500.0, 900.0, 0.05, 0.012, 0.6);
    tick.partials = {{1.0, 1.0}, {2.0, 0.3}};
    AddTone(track, 0.0, tick);
    AddNoise(track, 0.0, {0.012, 0.0005, 0.003, 0.35, 1500.0, 7000.0, 0.0}, random);
    return track.ToWav(EFFECT_PEAK);
}

WavFile Positive() {
    Track track(0.4, false);
    Tone low = Bell(NoteHz(84), 0.2, 0.08, 0.5);   // C6, then G6
    low.fmRatio = 2.0;
    low.fmIndex = 1.2;
    AddTone(track, 0.0, low);
    AddTone(track, 0.085, Retuned(low, NoteHz(91), 0.3, 0.12));
    return track.ToWav(EFFECT_PEAK);
}

WavFile Negative() {
    Track track(0.45, false);
    const Tone first{.hz = NoteHz(67), .length = 0.16, .decay = 0.15, .amp = 0.5,   // G4, then a sagging Eb4
                     .partials = {{1.0, 1.0}, {3.0, 0.3}, {5.0, 0.12}}};
    Tone second = Retuned(first, NoteHz(63), 0.28, 0.15);
    second.endHz = NoteHz(62);
    AddTone(track, 0.0, first);
    AddTone(track, 0.14, second);
    return track.ToWav(EFFECT_PEAK);
}

WavFile WeaponDrawn() {
    Track track(0.75, false);
    RandomGenerator random(202);
    AddNoise(track, 0.0, {0.38, 0.16, 0.1, 0.8, 400.0, 700.0, 5000.0}, random);   // the whoosh
    AddTone(track, 0.2, Metal(2300.0, 0.09, 0.22));                              // and the shing
    AddTone(track, 0.2, Metal(3150.0, 0.07, 0.12));
    return track.ToWav(EFFECT_PEAK);
}

WavFile WeaponClash() {
    Track track(0.8, false);
    RandomGenerator random(303);
    AddNoise(track, 0.0, {0.05, 0.0005, 0.012, 0.7, 2000.0, 9000.0, 0.0}, random);
    AddTone(track, 0.0, Metal(620.0, 0.14, 0.5));
    AddTone(track, 0.0, Metal(851.0, 0.11, 0.35));   // a second blade, so the two beat
    return track.ToWav(EFFECT_PEAK);
}

WavFile BodyHit() {
    Track track(0.3, false);
    RandomGenerator random(404);
    AddTone(track, 0.0, Thump(170.0, 55.0, 0.2, 0.06, 0.9));
    AddNoise(track, 0.0, {0.09, 0.001, 0.025, 0.6, 80.0, 1400.0, 400.0}, random);
    return track.ToWav(EFFECT_PEAK);
}

// Stone on stone, short and dry, so a wall bashed for seconds rattles rather than drones.
WavFile BrickKnock() {
    Track track(0.25, false);
    RandomGenerator random(707);
    AddTone(track, 0.0, Thump(420.0, 210.0, 0.09, 0.025, 0.8));
    AddNoise(track, 0.0, {0.06, 0.0005, 0.015, 0.7, 300.0, 2600.0, 600.0}, random);
    return track.ToWav(EFFECT_PEAK);
}

WavFile Death() {
    Track track(1.0, false);
    RandomGenerator random(505);
    AddTone(track, 0.0, Thump(150.0, 50.0, 0.2, 0.07, 0.7));
    AddTone(track, 0.03, Tone{.hz = 440.0, .endHz = 110.0, .length = 0.8, .attack = 0.02, .decay = 0.35,
                              .release = 0.1, .amp = 0.35, .partials = {{1.0, 1.0}, {2.0, 0.4}, {3.0, 0.2}},
                              .vibratoHz = 6.0, .vibratoSemitones = 0.4});   // the falling groan
    AddNoise(track, 0.0, {0.5, 0.01, 0.15, 0.15, 200.0, 2000.0, 300.0}, random);
    return track.ToWav(EFFECT_PEAK);
}

WavFile Coin() {
    Track track(0.5, false);
    Tone first = Bell(NoteHz(83), 0.08, 0.1, 0.45);   // B5, then E6
    first.partials = {{1.0, 1.0}, {3.0, 0.25}, {5.0, 0.1}};
    first.fmIndex = 0.6;
    AddTone(track, 0.0, first);
    AddTone(track, 0.07, Retuned(first, NoteHz(88), 0.4, 0.14));
    return track.ToWav(EFFECT_PEAK);
}

WavFile CastleExplosion() {
    Track track(2.4, false);
    RandomGenerator random(606);
    AddNoise(track, 0.0, {2.2, 0.004, 0.55, 1.0, 30.0, 3000.0, 250.0}, random);
    AddTone(track, 0.0, Thump(75.0, 28.0, 1.8, 0.5, 0.8));
    for (int i = 0; i < 14; ++i) {   // debris crackling as the walls come down
        const double at = 0.05 + random.Range(0.0f, 1.3f);
        AddNoise(track, at, {0.03, 0.0005, 0.008, random.Range(0.1f, 0.3f), 1500.0, 6000.0, 0.0}, random);
    }
    return track.ToWav(EFFECT_PEAK);
}

WavFile LevelComplete() {
    Track track(2.0, false);
    const int chord[] = {72, 76, 79, 84};   // C5 E5 G5 C6: rolled up, then struck together
    for (int i = 0; i < 4; ++i) AddTone(track, 0.11 * i, Bell(NoteHz(chord[i]), 0.35, 0.15, 0.4));
    for (int note : chord) {
        Tone held = Bell(NoteHz(note), 1.5, 0.55, 0.25);
        held.attack = 0.02;
        held.fmRatio = 1.0;
        held.fmIndex = 0.8;
        AddTone(track, 0.5, held);
    }
    AddTone(track, 0.5, Bell(NoteHz(96), 0.8, 0.25, 0.12));   // a sparkle on top
    return track.ToWav(EFFECT_PEAK);
}

WavFile PrizeBoxKey() {
    Track track(0.9, false);
    const int notes[] = {91, 95, 98, 103};     // G6 B6 D7 G7
    for (int i = 0; i < 4; ++i) AddTone(track, 0.06 * i, Bell(NoteHz(notes[i]), 0.6, 0.18, 0.3));
    AddTone(track, 0.24, Metal(1568.0, 0.2, 0.15));   // a small key ringing
    return track.ToWav(EFFECT_PEAK);
}

}  // namespace

const std::vector<SoundRecipe>& SoundRecipes() {
    static const std::vector<SoundRecipe> s_recipes{
        {"button_click", ButtonClick},
        {"positive", Positive},
        {"negative", Negative},
        {"weapon_drawn", WeaponDrawn},
        {"weapon_clash", WeaponClash},
        {"body_hit", BodyHit},
        {"brick_knock", BrickKnock},
        {"death", Death},
        {"coin", Coin},
        {"castle_explosion", CastleExplosion},
        {"level_complete", LevelComplete},
        {"prize_box_key", PrizeBoxKey},
        {"music_theme", MakeMusicTheme},
    };
    return s_recipes;
}
