// The text of prefs.json: a JSON object whose members are the keys, each value an object with
// exactly one member, "s" (text), "i" (32-bit integer) or "f" (float). The format is fixed so that
// every version of the game reads every other version's saves. Both functions are plain and never
// throw, so a damaged file (or a fuzzer) can only ever produce error messages. One damaged key
// costs only itself: the keys that read are kept, and each one dropped is named.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using PrefsValue = std::variant<std::string, int32_t, float>;
using PrefsTable = std::map<std::string, PrefsValue, std::less<>>;

struct PrefsDecodeResult {
    PrefsTable table;
    std::string error;                   // why the text as a whole is no prefs file; the table is then empty
    std::vector<std::string> dropped;    // one line per key left out of the table, naming it
};

std::string EncodePrefs(const PrefsTable& table);
PrefsDecodeResult DecodePrefs(std::string_view text);
