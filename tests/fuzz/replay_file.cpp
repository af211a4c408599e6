// Fuzz target: a replay file as --replay reads it. The input is read twice: as a whole file (the
// header, its checksum, the packing) and as the body inside a good header (the file's checksum
// would otherwise stop almost every mutation before the body's reader). The reader must answer a
// replay or an error, never both; and a replay it accepts must survive being written and read
// again unchanged.
#include "app/replay/replay_format.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// The corpus was recorded by a build named "fuzz", so the reader goes past the header.
constexpr const char* BUILD = "fuzz";

void Check(std::string_view bytes) {
    const ReplayFormat::DecodeResult decoded = ReplayFormat::Decode(bytes, BUILD);
    if (!decoded.replay) {
        if (decoded.error.empty()) FuzzFail("no replay and no error");
        return;
    }
    if (!decoded.error.empty()) FuzzFail("a replay and an error at once: " + decoded.error);
    const ReplayFormat::DecodeResult again = ReplayFormat::Decode(ReplayFormat::Encode(*decoded.replay), BUILD);
    if (!again.replay) FuzzFail("an accepted replay does not read back: " + again.error);
    if (!(*again.replay == *decoded.replay)) FuzzFail("an accepted replay changed on the way back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = FuzzText(data, size);
    Check(input);
    Check(ReplayFormat::Seal(input, BUILD));
    return 0;
}
