// Fuzz target: cosmetics.json as its loader reads it.
#include "game/data/cosmetic_file.h"
#include "tests/fuzz/data_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDataResult(ParseCosmetics(FuzzText(data, size), "cosmetics.json"), "cosmetics.json");
    return 0;
}
