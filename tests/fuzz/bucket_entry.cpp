// Fuzz target: one bucket's entry as the save store reads it from the preferences store. The
// decoder must answer a table (with the values it dropped named) or an error, never both; and a
// table it accepts must come back unchanged, nothing dropped, when encoded and decoded again, or a
// save could drift each time it is written.
#include "core/save/bucket_entry.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace QVCore;
    const BucketEntry::Decoded decoded = BucketEntry::Decode(FuzzText(data, size));
    if (!decoded.error.empty()) {
        if (!decoded.table.empty()) FuzzFail("a table and an error at once: " + decoded.error);
        return 0;
    }
    const BucketEntry::Decoded again = BucketEntry::Decode(BucketEntry::Encode(decoded.table, "0.0.0"));
    if (!again.error.empty()) FuzzFail("an accepted table does not read back: " + again.error);
    if (!again.dropped.empty()) FuzzFail("an accepted table loses a value on the way back: " + again.dropped[0]);
    if (again.table != decoded.table) FuzzFail("an accepted table changed on the way back");
    return 0;
}
