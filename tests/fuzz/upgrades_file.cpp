// Fuzz target: upgrades.json as its loader reads it.
#include "game/data/upgrade_file.h"
#include "tests/fuzz/data_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDataResult(ParseUpgrades(FuzzText(data, size), "upgrades.json"), "upgrades.json");
    return 0;
}
