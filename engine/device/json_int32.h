// JsonInt32: a JSON number read as a 32-bit integer only when it is a whole number that fits, for
// the save files, where a value out of range means damage rather than something to clamp.
#pragma once
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

inline std::optional<int32_t> JsonInt32(const nlohmann::json& value) {
    constexpr int64_t LOW = std::numeric_limits<int32_t>::min();
    constexpr int64_t HIGH = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(HIGH)) return std::nullopt;
    } else if (!value.is_number_integer() || value.get<int64_t>() < LOW || value.get<int64_t>() > HIGH) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value.get<int64_t>());
}
