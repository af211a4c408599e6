// Fuzz target: settings.json as its loader reads it.
#include "game/data/settings_file.h"
#include "tests/fuzz/data_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDataResult(ParseSettings(FuzzText(data, size), "settings.json"), "settings.json");
    return 0;
}
