// Fuzz target: prefs.json as the preferences store reads it. The parser must answer a table (with
// the keys it dropped named) or an error, never both; and a table it accepts must survive being
// written and read again unchanged, with nothing dropped the second time.
#include "engine/device/prefs_format.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PrefsDecodeResult decoded = DecodePrefs(FuzzText(data, size));
    if (!decoded.error.empty()) {
        if (!decoded.table.empty()) FuzzFail("a table and an error at once: " + decoded.error);
        return 0;
    }
    const PrefsDecodeResult again = DecodePrefs(EncodePrefs(decoded.table));
    if (!again.error.empty()) FuzzFail("an accepted table does not read back: " + again.error);
    if (!again.dropped.empty()) FuzzFail("an accepted table loses a key on the way back: " + again.dropped[0]);
    if (again.table != decoded.table) FuzzFail("an accepted table changed on the way back");
    return 0;
}
