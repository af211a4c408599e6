// Prints the shortest scientific text of many floats, one a line: built for the host (its C++
// library's std::to_chars) and for wasm (app/web/compat/charconv), the two outputs must match.
// scripts/test-web compares them. The floats: zeros, the extremes, a million from a fixed
// sequence of bit patterns, and a spread next to every power of two, where the gap between
// floats changes and shortest digits are hardest to get right.
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace {
void Print(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    std::fwrite(text, 1, static_cast<size_t>(result.ptr - text), stdout);
    std::fputc('\n', stdout);
}
}  // namespace

int main() {
    for (float value : {0.0f, -0.0f, 1e-45f, -1e-45f, 1.17549435e-38f, 3.4028235e38f, -3.4028235e38f, 0.1f, 1.0f / 3}) {
        Print(value);
    }
    uint32_t state = 12345;
    for (int i = 0; i < 1'000'000; ++i) {
        state = state * 1664525u + 1013904223u;
        const float value = std::bit_cast<float>(state);
        if (value == value && value - value == 0) Print(value);   // neither NaN nor infinite
    }
    for (uint32_t exponent = 1; exponent < 255; ++exponent) {
        for (uint32_t low = 0; low < 64; ++low) Print(std::bit_cast<float>(exponent << 23 | low));
        for (uint32_t low = 0; low < 64; ++low) Print(std::bit_cast<float>(exponent << 23 | (0x7fffffu - low)));
    }
    return 0;
}
