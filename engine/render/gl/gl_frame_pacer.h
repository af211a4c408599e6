// GlFramePacer: keeps the CPU at most two presented frames ahead of the GPU. A display with vsync
// holds frames back by itself, but an offscreen surface or a driver that queues without limit
// (Mesa's threaded software rasteriser does) lets a fast loop pile up whole frames of queued
// drawing, hundreds of megabytes within seconds. A fence after each present, waited on two frames
// later, bounds that queue on every driver.
#pragma once
#include <array>

#include "engine/render/gl/gl_api.h"

class GlFramePacer {
public:
    static constexpr int MAX_FRAMES_AHEAD = 2;

    GlFramePacer() = default;
    GlFramePacer(const GlFramePacer&) = delete;
    GlFramePacer& operator=(const GlFramePacer&) = delete;
    ~GlFramePacer();   // call while the context is current

    // After a present: marks the frame and waits for the one MAX_FRAMES_AHEAD presents back.
    void FramePresented();

private:
    std::array<GLsync, MAX_FRAMES_AHEAD> m_fences{};
    int m_next = 0;
};
