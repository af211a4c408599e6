/*
 * Checks which part of a window the portrait game occupies, from ordinary shapes to degenerate
 * sizes.
 */
#include <gtest/gtest.h>

#include "engine/render/gl/letterbox.h"

TEST(Letterbox, AWindowWiderThanThePortraitGameShowsItCentredAtFullHeight) {
    // Fractions are dropped and each side is at least 1. For 1280x720 the width is 720 * 9 / 16 =
    // 405 and the left edge 437.5 becomes 437; at 500x1 the width 0.56 is raised to 1.
    const struct {
        const char* what;
        int w, h;
        GameArea area;
    } cases[] = {
        {"the game's own shape", 720, 1280, {0, 0, 720, 1280}},
        {"a taller phone", 1080, 2400, {0, 0, 1080, 2400}},
        {"a narrow strip", 100, 1000, {0, 0, 100, 1000}},
        {"landscape", 1280, 720, {437, 0, 405, 720}},
        {"a square", 1000, 1000, {219, 0, 562, 1000}},
        {"a hair wider than 9:16", 721, 1280, {0, 0, 720, 1280}},
        {"a browser's wide viewport", 1917, 961, {688, 0, 540, 961}},
        {"one pixel high", 500, 1, {249, 0, 1, 1}},
        {"nothing yet", 0, 0, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LetterboxFor(c.w, c.h), c.area) << c.what;
    }
}
