// The text of prefs.json: a JSON object whose members are the keys, each value an object with
// exactly one member, "s" (text), "i" (32-bit integer) or "f" (float). The format is fixed so that
// every version of the game reads every other version's saves. Both functions are plain and never
// throw, so a damaged file (or a fuzzer) can only ever produce an error message.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

using PrefsValue = std::variant<std::string, int32_t, float>;
using PrefsTable = std::map<std::string, PrefsValue, std::less<>>;

struct PrefsDecodeResult {
    PrefsTable table;
    std::string error;   // empty when the text was a good prefs file
};

std::string EncodePrefs(const PrefsTable& table);
PrefsDecodeResult DecodePrefs(std::string_view text);
