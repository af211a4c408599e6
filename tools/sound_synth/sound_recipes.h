// The game's sound set: one recipe per file name. Every recipe draws its noise from its own
// generator with a fixed seed, so changing one sound never changes another.
#pragma once
#include <vector>

#include "engine/audio/wav_file.h"

struct SoundRecipe {
    const char* name;          // the file is name + ".wav"
    WavFile (*make)();
};

const std::vector<SoundRecipe>& SoundRecipes();
WavFile MakeMusicTheme();      // the looping theme, in music_theme.cpp
