// UiMesh: collects one frame's UI triangles into the overlay draw data. Everything samples the one
// UI atlas, so a frame is a single batch; positions are screen pixels, origin bottom-left.
#pragma once
#include "engine/base/math.h"
#include "engine/render/overlay.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_rect.h"

class UiMesh {
public:
    UiMesh(OverlayDrawData& data, UiAtlas& atlas);
    ~UiMesh();   // closes the batch
    UiMesh(const UiMesh&) = delete;
    UiMesh& operator=(const UiMesh&) = delete;

    // uv is in atlas pixels (rows from the top); the quad's top edge takes the region's top row.
    void AddQuad(const UiRect& screen, const UiRect& atlasPixels, Vec4 color);
    void AddTriangle(const Vec2 p[3], const Vec2 atlasPixels[3], Vec4 color);
    UiAtlas& Atlas() { return m_atlas; }

private:
    OverlayDrawData& m_data;
    UiAtlas& m_atlas;
    size_t m_firstIndex;
};
