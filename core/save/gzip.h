// Gzip over zlib, for the bucket entries of the save store. Decompression stops with an error at
// MAX_DECOMPRESSED_BYTES, so a damaged or hostile entry cannot make the game swallow all memory.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Gzip {

constexpr size_t MAX_DECOMPRESSED_BYTES = 64u << 20;

std::string Compress(std::string_view bytes);
std::optional<std::string> Decompress(std::string_view bytes, std::string& error);

}  // namespace Gzip
