// Overlay: the 2D layer drawn over the 3D scene (the UI canvas, text, drawing-area card). The UI
// system fills one OverlayDrawData per frame in screen pixels and hands it over with Overlay::Submit
// during LayoutAndRender; the window renderer draws it after the scene, and the null renderer drops
// it. Images are plain RGBA pixels owned by their producer; a renderer re-uploads one only when its
// version changes, so an atlas that grows (new glyphs) is cheap to keep in sync.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/math.h"

struct OverlayVertex {
    Vec2 position;   // pixels, origin bottom-left, y up
    Vec2 uv;         // 0..1 in the batch's image; (0,0) is the image's first row
    Vec4 color;      // straight (not premultiplied) RGBA, multiplied with the image
};

struct OverlayImage {
    uint32_t id = 0;        // stable for the image's lifetime, unique per producer
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t version = 0;   // bump after changing the pixels
};

struct OverlayBatch {
    const OverlayImage* image = nullptr;   // null: untextured (vertex colour only)
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Scissor in pixels, origin bottom-left; w or h of 0 means no clipping.
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

struct OverlayDrawData {
    std::vector<OverlayVertex> vertices;
    std::vector<uint32_t> indices;     // triangles
    std::vector<OverlayBatch> batches; // drawn in order, alpha-blended

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

namespace Overlay {
// What the UI drew this frame; the renderer reads it after the 3D scene. Replaces the last one.
void Submit(const OverlayDrawData& data);
const OverlayDrawData& Current();
}  // namespace Overlay
