// Utf8: turns the game's UTF-8 strings into code points for text layout. Broken sequences (a stray
// continuation byte, a truncated tail, an overlong form, a surrogate) become U+FFFD one byte at a
// time, so any string, even a corrupt one from a save, lays out without crashing.
#pragma once
#include <string_view>
#include <vector>

namespace Utf8 {
constexpr char32_t REPLACEMENT = 0xFFFD;
std::vector<char32_t> Decode(std::string_view text);
}  // namespace Utf8
