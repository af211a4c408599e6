// The built-in display names for computer-controlled opponents, in their stored order (the order
// before any shuffle). The general table mixes Latin, Chinese, Japanese and Korean names; the
// restricted one holds Latin-script names and handles only, for screens whose font has no CJK
// glyphs. A few names occur twice on purpose: they come round more often.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

namespace AINameTables {

constexpr std::size_t GENERAL_COUNT = 255;
constexpr std::size_t RESTRICTED_COUNT = 270;

std::span<const std::string_view, GENERAL_COUNT> General();
std::span<const std::string_view, RESTRICTED_COUNT> Restricted();

}  // namespace AINameTables
