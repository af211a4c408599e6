// The replay file: a small header (magic, format version, the build that recorded it, a CRC-32)
// and a zlib-deflated body of varints, so that a typical battle is a few hundred bytes and fits
// in a link. Decoding is plain and never throws: a file from another build or a damaged one (or a
// fuzzer) only ever produces an error message that says which.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/replay/replay.h"

namespace ReplayFormat {

constexpr const char* MAGIC = "SFRP";
constexpr uint8_t VERSION = 1;
constexpr size_t MAX_BODY_BYTES = 32u << 20;   // a day of play fits; a hostile size never allocates

std::string Encode(const Replay& replay);
// The file around a body of varints as it is before packing: what Encode does after writing the
// body. The fuzz target reaches the body's reader through it.
std::string Seal(std::string_view body, std::string_view build);

struct DecodeResult {
    std::optional<Replay> replay;
    std::string error;   // empty when replay holds the file
};

// build: the version of the game that is to play it; another one is refused, as it would play a
// different battle.
DecodeResult Decode(std::string_view bytes, std::string_view build);

}  // namespace ReplayFormat
