// Fuzz target: sounds.json as its loader reads it. Which sounds exist is fixed here, so a run
// never depends on what the build has synthesised.
#include "game/data/sound_list_file.h"
#include "tests/fuzz/data_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SoundExists exists = [](std::string_view clip) { return clip.size() < 32; };
    CheckDataResult(ParseSoundList(FuzzText(data, size), "sounds.json", exists), "sounds.json");
    return 0;
}
