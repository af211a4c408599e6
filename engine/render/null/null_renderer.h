// NullRenderer: the renderer of headless runs. It draws nothing and costs nothing, so a headless
// battle plays exactly as a windowed one and as fast as the simulation allows.
#pragma once
#include "engine/render/renderer.h"

class NullRenderer final : public Renderer {
public:
    bool Draws() const override { return false; }
    std::string SaveScreenshot(const std::string&) override {
        return "this run draws nothing (headless); run with a window or SDL_VIDEODRIVER=offscreen";
    }
};
