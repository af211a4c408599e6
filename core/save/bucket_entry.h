// The text of one bucket in the preferences store: a JSON object {"version": the game's version,
// "compressed": true, "data": Base64 of the gzip of the table's JSON}. Reading also takes an entry
// without "compressed" (or with it false): then the object itself is the table. In the table a
// JSON number with a decimal point or exponent is a float and one without is an integer, so ints
// and floats come back as what they were. Both functions are plain and never throw: a damaged
// entry only ever yields error messages, for the caller to log and keep aside. A value that cannot
// be read costs only its own key; the others are kept.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/save/save_value.h"

namespace QVCore::BucketEntry {

std::string Encode(const SaveTable& table, std::string_view version);

struct Decoded {
    SaveTable table;
    std::string error;   // why the entry as a whole cannot be read; the table is then empty
    std::vector<std::string> dropped;   // one line per key left out of the table, naming it
    bool compressed = false;   // it was in the current, compressed form
};
Decoded Decode(std::string_view text);

}  // namespace QVCore::BucketEntry
