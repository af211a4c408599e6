// Fuzz target: a replay file as --replay reads it. The reader must answer a replay or an error,
// never both; and a replay it accepts must survive being written and read again unchanged.
#include "app/replay/replay_format.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The corpus was recorded by a build named "fuzz", so the reader goes past the header.
    const ReplayFormat::DecodeResult decoded = ReplayFormat::Decode(FuzzText(data, size), "fuzz");
    if (!decoded.replay) {
        if (decoded.error.empty()) FuzzFail("no replay and no error");
        return 0;
    }
    if (!decoded.error.empty()) FuzzFail("a replay and an error at once: " + decoded.error);
    const ReplayFormat::DecodeResult again = ReplayFormat::Decode(ReplayFormat::Encode(*decoded.replay), "fuzz");
    if (!again.replay) FuzzFail("an accepted replay does not read back: " + again.error);
    if (!(*again.replay == *decoded.replay)) FuzzFail("an accepted replay changed on the way back");
    return 0;
}
