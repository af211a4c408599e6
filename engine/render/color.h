// Colours: straight (not premultiplied) sRGB RGBA in 0..1, written as the hex codes of the art
// direction. The game's palette lives with its content; these are the few the engine itself uses.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/base/math.h"

using Color = Vec4;

namespace Colors {

// "#RRGGBB" or "#RRGGBBAA"; anything else is a programming error and reads as magenta.
constexpr Color Hex(std::string_view hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return {1, 0, 1, 1};
    float channels[4] = {1, 1, 1, 1};
    for (size_t c = 0; 1 + 2 * c < hex.size(); ++c) {
        const int hi = digit(hex[1 + 2 * c]);
        const int lo = digit(hex[2 + 2 * c]);
        if (hi < 0 || lo < 0) return {1, 0, 1, 1};
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

constexpr Color WHITE{1, 1, 1, 1};
constexpr Color BLACK{0, 0, 0, 1};
constexpr Color RED{1, 0, 0, 1};
constexpr Color CLEAR{0, 0, 0, 0};

inline Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

}  // namespace Colors
