// Fuzz target: experience.json as its loader reads it.
#include "game/data/experience_file.h"
#include "tests/fuzz/data_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDataResult(ParseExpData(FuzzText(data, size), "experience.json"), "experience.json");
    return 0;
}
