// Fuzz target: enemy_stats.json as its loader reads it.
#include "game/data/settings_file.h"
#include "tests/fuzz/data_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDataResult(ParseEnemyStats(FuzzText(data, size), "enemy_stats.json"), "enemy_stats.json");
    return 0;
}
