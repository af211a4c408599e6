// sf_sound_synth OUTPUT_FOLDER: writes the game's sound set as WAV files. The build runs it, so
// the game ships sounds we made ourselves and nothing else.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/sound_synth/sound_recipes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sf_sound_synth OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "sf_sound_synth: error: cannot create \"%s\": %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const SoundRecipe& recipe : SoundRecipes()) {
        std::string problem;
        if (!recipe.make().Write((folder / (std::string(recipe.name) + ".wav")).string(), problem)) {
            std::fprintf(stderr, "sf_sound_synth: error: %s\n", problem.c_str());
            return 1;
        }
    }
    return 0;
}
