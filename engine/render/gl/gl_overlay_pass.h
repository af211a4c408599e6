// GlOverlayPass: draws the UI's OverlayDrawData over the scene in screen pixels, alpha-blended,
// batch by batch with each batch's image and clip rectangle. An image is uploaded when its id is
// new or its version changed; images the UI stopped using are dropped.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/letterbox.h"
#include "engine/render/overlay.h"

class GlOverlayPass {
public:
    ~GlOverlayPass();
    std::string Init(bool es);
    void Draw(const OverlayDrawData& data, const GameArea& area);   // the overlay's pixels are the area's

private:
    struct GpuImage {
        GLuint texture = 0;
        uint64_t version = 0;
        bool used = false;
    };
    GLuint TextureFor(const OverlayImage* image);

    GlShader m_shader;
    GLuint m_vao = 0, m_vertices = 0, m_indices = 0, m_white = 0;
    std::unordered_map<uint32_t, GpuImage> m_images;
};
