// SaveValue: one value of a save bucket. Each type is held the one way the bucket entries record
// it: bools as the integers 0 and 1, longs as their decimal text (so the full 64-bit range
// survives any JSON reader), lists of strings as lists.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace QVCore {

using SaveValue = std::variant<int32_t, float, std::string, std::vector<std::string>>;
// Lets the tables be searched with a string_view, so a read builds no string for its look-up.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>()(text); }
};

using SaveTable = std::unordered_map<std::string, SaveValue, StringHash, std::equal_to<>>;

}  // namespace QVCore
