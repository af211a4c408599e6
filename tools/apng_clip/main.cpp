// sf_apng_clip OUT.png FPS SHRINK FRAME.png...: joins screenshots into one animated PNG with the
// game's own writer, each picture shrunk SHRINK times in both directions (a box filter: the mean
// of each SHRINK x SHRINK block), so a clip of play is small enough for the README.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <stb_image.h>

#include "engine/render/apng_writer.h"
#include "engine/render/image_shrink.h"

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "sf_apng_clip: error: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: sf_apng_clip OUT.png FPS SHRINK FRAME.png...\n");
        return 2;
    }
    const std::string out = argv[1];
    const int fps = std::atoi(argv[2]);
    const int shrink = std::atoi(argv[3]);
    if (fps < 1 || fps > 120) return Fail(std::string("FPS must be a whole number from 1 to 120, found \"") + argv[2] + "\"");
    if (shrink < 1 || shrink > 16) return Fail(std::string("SHRINK must be a whole number from 1 to 16, found \"") + argv[3] + "\"");

    std::unique_ptr<ApngWriter> writer;
    int firstWidth = 0, firstHeight = 0;
    for (int i = 4; i < argc; ++i) {
        int width = 0, height = 0, channels = 0;
        uint8_t* pixels = stbi_load(argv[i], &width, &height, &channels, 4);
        if (!pixels) return Fail(std::string(argv[i]) + ": not a picture stb_image can read (" + stbi_failure_reason() + ")");
        if (!writer) {
            firstWidth = width;
            firstHeight = height;
        } else if (width != firstWidth || height != firstHeight) {
            stbi_image_free(pixels);
            return Fail(std::string(argv[i]) + ": " + std::to_string(width) + "x" + std::to_string(height) + ", the first frame is " +
                        std::to_string(firstWidth) + "x" + std::to_string(firstHeight));
        }
        const int w = width / shrink, h = height / shrink;
        const std::vector<uint8_t> small = ShrinkRgba(pixels, width, height, shrink);
        stbi_image_free(pixels);
        if (!writer) writer = std::make_unique<ApngWriter>(out, w, h, fps);
        writer->AddFrame(small.data());
    }
    std::string error;
    if (!writer->Finish(&error)) return Fail(error);
    return 0;
}
