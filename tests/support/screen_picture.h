// ScreenPicture: what the picture tests read back from a screenshot: a PNG loaded as RGBA, read
// with the game's own pixel coordinates (origin bottom-left), and the small window they draw in.
// Header-only, so only the tests that draw link the image loader (PkgConfig::STB).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <stb_image.h>

#include "engine/base/math.h"
#include "engine/render/gl/gl_renderer.h"

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // x, y in pixels with the origin at the bottom-left, as the game counts them.
    Vec3 At(float x, float y) const {
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        const size_t i = (static_cast<size_t>(height - 1 - py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
        return Vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }

    // Empty (width 0) when the file cannot be read.
    static Picture Load(const std::string& path) {
        Picture picture;
        int channels = 0;
        uint8_t* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
        if (data) picture.rgba.assign(data, data + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
        stbi_image_free(data);
        return picture;
    }
};

// A window for pictures: no vsync and no multisampling, so every run draws the same pixels.
inline WindowSettings PictureWindow(int width, int height) {
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    settings.multisamples = 0;
    return settings;
}
