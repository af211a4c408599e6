// Fuzz target: levels.json as its loader reads it.
#include "game/data/level_file.h"
#include "tests/fuzz/data_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDataResult(ParseLevels(FuzzText(data, size), "levels.json"), "levels.json");
    return 0;
}
