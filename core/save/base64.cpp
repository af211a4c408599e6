/*
 * Turns bytes into padded Base64 text and back, three bytes against four symbols of 6 bits each.
 * Encoding indexes the alphabet directly, while decoding looks characters up in a reverse table
 * that is built from the same alphabet at compile time. Decoding stops at the first bad character,
 * puts a message in error and answers nullopt; on success it leaves error as it was.
 */
#include "core/save/base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t NOT_BASE64 = -1;

// Inverts ALPHABET: the entry for "A" is 0 and the one for "/" is 63. The table covers all 256
// byte values, so a lookup needs no range check.
constexpr std::array<int8_t, 256> DecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(NOT_BASE64);
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(ALPHABET[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> DECODE = DecodeTable();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

namespace Base64 {

std::string Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" gives 0x4D616E, which splits into 19, 22, 5 and 46, written "TWFu". Without the
        // casts to uint8_t, a byte from 0x80 up would be sign-extended where char is signed and
        // spoil the bits above it.
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        out += ALPHABET[n >> 18 & 63];
        out += ALPHABET[n >> 12 & 63];
        out += ALPHABET[n >> 6 & 63];
        out += ALPHABET[n & 63];
    }
    const size_t rest = bytes.size() - i;
    // One byte left over gives two symbols and "==", two give three symbols and "=": "M" becomes
    // "TQ==".
    if (rest > 0) {
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += ALPHABET[n >> 18 & 63];
        out += ALPHABET[n >> 12 & 63];
        out += rest == 2 ? ALPHABET[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Decode(std::string_view text, std::string& error) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    size_t symbols = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSpace(c)) continue;
        ++symbols;
        if (c == '=') {
            // Padding only closes the last group: one "=" after three symbols, two after two.
            if (inGroup < 2) {
                error = "Base64: misplaced \"=\" at offset " + std::to_string(i);
                return std::nullopt;
            }
            ++padding;
            // A "=" takes a place in the group, so after a full group inGroup is 0 again and a
            // further "=" is refused as misplaced.
            if (++inGroup == 4) inGroup = 0;
            continue;
        }
        const int8_t value = DECODE[static_cast<uint8_t>(c)];
        if (value == NOT_BASE64 || padding > 0) {
            error = value == NOT_BASE64 ? "Base64: character " + std::to_string(static_cast<uint8_t>(c)) +
                                               " at offset " + std::to_string(i) + " is not Base64"
                                        : "Base64: data after the \"=\" padding at offset " + std::to_string(i);
            return std::nullopt;
        }
        group = group << 6 | static_cast<uint32_t>(value);
        if (++inGroup == 4) {
            out += static_cast<char>(group >> 16 & 0xFF);
            out += static_cast<char>(group >> 8 & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            inGroup = 0;
        }
    }
    if (symbols % 4 != 0) {
        error = "Base64: the length " + std::to_string(symbols) + " is not a multiple of 4";
        return std::nullopt;
    }
    if (padding > 0) {
        // The padded group was shifted in only partly: the bytes it holds sit at the top.
        group <<= 6 * padding;
        // For "TQ==" the two symbols leave 0x4D0 in group; the shift by 12 makes it 0x4D0000, and
        // only the top byte, 0x4D, is data. With a single "=" the second byte is data too.
        out += static_cast<char>(group >> 16 & 0xFF);
        if (padding == 1) out += static_cast<char>(group >> 8 & 0xFF);
    }
    return out;
}

}  // namespace Base64
