#include "engine/render/gl/letterbox.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/display.h"

GameArea LetterboxFor(int framebufferWidth, int framebufferHeight) {
    const int w = std::max(framebufferWidth, 1), h = std::max(framebufferHeight, 1);
    // Wider than DEFAULT_WIDTH : DEFAULT_HEIGHT, compared in integers so 720x1280 is exactly it.
    if (int64_t{w} * Display::DEFAULT_HEIGHT <= int64_t{h} * Display::DEFAULT_WIDTH) return {0, 0, w, h};
    const int gameWidth = std::max(1, static_cast<int>(int64_t{h} * Display::DEFAULT_WIDTH / Display::DEFAULT_HEIGHT));
    return {(w - gameWidth) / 2, 0, gameWidth, h};
}
