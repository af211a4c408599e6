// ShrinkRgba: makes a small copy of a picture by averaging square blocks of pixels. Clips of the
// game (a replay recorded to a file, the README's battle) are shrunk this way rather than sampled,
// so the game's flat colours and thin outlines stay clean at a chat-sized scale.
#pragma once
#include <cstdint>
#include <vector>

// rgba holds width x height pixels of four bytes; the result is (width / factor) x (height / factor).
std::vector<uint8_t> ShrinkRgba(const uint8_t* rgba, int width, int height, int factor);
