/*
 * Averages each factor-by-factor block into one pixel, channel by channel, alpha included.
 */
#include "engine/render/image_shrink.h"

#include <cstddef>

std::vector<uint8_t> ShrinkRgba(const uint8_t* rgba, int width, int height, int factor) {
    // Whole blocks only: width 7 with factor 2 gives 3 columns, and the last source column is left
    // out. Factor must not be zero.
    const size_t w = static_cast<size_t>(width / factor), h = static_cast<size_t>(height / factor);
    const size_t f = static_cast<size_t>(factor), rowBytes = static_cast<size_t>(width) * 4;
    const int area = factor * factor;
    std::vector<uint8_t> out(w * h * 4);
    for (size_t y = 0; y < h; ++y) {
        for (size_t x = 0; x < w; ++x) {
            for (size_t c = 0; c < 4; ++c) {
                int sum = 0;
                for (size_t dy = 0; dy < f; ++dy) {
                    for (size_t dx = 0; dx < f; ++dx) sum += rgba[(y * f + dy) * rowBytes + (x * f + dx) * 4 + c];
                }
                // Adding half the area rounds to nearest: a sum of 10 over 4 pixels gives 3, not
                // 2.
                out[(y * w + x) * 4 + c] = static_cast<uint8_t>((sum + area / 2) / area);
            }
        }
    }
    return out;
}
