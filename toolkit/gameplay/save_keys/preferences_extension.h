// PreferencesExtension: 64-bit numbers and flags kept directly in the device's preferences store
// (not in a save bucket). A long is stored as its decimal text, so it survives exactly whatever
// the store does with numbers; a flag is the integer 1 or 0. Without an open store (tests, or a
// start that failed to open one) reads answer their default and writes do nothing.
#pragma once
#include <cstdint>
#include <string_view>

class PreferencesExtension {
public:
    // Absent or empty: the default. Text that is not a whole decimal number in range: 0.
    static int64_t GetLong(std::string_view key, int64_t defaultValue);
    static void SetLong(std::string_view key, int64_t value);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
};
