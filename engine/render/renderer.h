// Renderer: the rendering system of a run, chosen once in app/. It draws the scene, then the 2D
// overlay, then presents, in the frame's last step. The window backend (gl/) draws with OpenGL
// and can take screenshots; the null backend (null/) of headless runs draws nothing at all.
#pragma once
#include <string>

#include "engine/scene/engine_system.h"

class Renderer : public EngineSystem {
public:
    virtual bool Draws() const = 0;
    // Draws the scene as it stands now into a PNG file; returns an empty string on success, or
    // what went wrong (a renderer that does not draw, a file that cannot be written).
    virtual std::string SaveScreenshot(const std::string& path) = 0;
};
