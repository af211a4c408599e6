#include <gtest/gtest.h>

#include <vector>

#include "engine/render/image_shrink.h"

// A 5x3 picture shrunk by 2: each output pixel is its own 2x2 block's rounded mean, channel by
// channel; the odd last column and row fall outside every block and are left out.
TEST(ShrinkRgba, EachPixelIsTheRoundedMeanOfItsOwnBlock) {
    const int width = 5, height = 3;
    std::vector<uint8_t> picture(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &picture[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(10 * x + y);   // differs in every pixel
            p[1] = static_cast<uint8_t>(x < 2 ? 0 : 255);
            p[2] = static_cast<uint8_t>(y == 0 ? 1 : 2);   // 1.5 on average: rounds up
            p[3] = 255;
        }
    }
    const std::vector<uint8_t> small = ShrinkRgba(picture.data(), width, height, 2);
    ASSERT_EQ(small.size(), 2u * 1u * 4u);
    const std::vector<uint8_t> expected = {6, 0, 2, 255, 26, 255, 2, 255};   // (0+1+10+11)/4 = 5.5 -> 6
    EXPECT_EQ(small, expected);
}
