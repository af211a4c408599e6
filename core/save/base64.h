// Base64 (the standard alphabet, with "=" padding) for the bucket entries of the save store.
// Decoding skips ASCII white space, as the other readers of these entries do, and reports any other
// character outside the alphabet, a bad length or misplaced padding instead of guessing.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Base64 {

std::string Encode(std::string_view bytes);
std::optional<std::string> Decode(std::string_view text, std::string& error);

}  // namespace Base64
