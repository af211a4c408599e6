/*
 * Appends quads and triangles to shared overlay data and records them as one batch. The
 * constructor notes where its indices begin and the destructor closes the range, so the mesh must
 * be destroyed before the data is drawn, and only one should be open on the same data at a time.
 */
#include "engine/ui/ui_mesh.h"

UiMesh::UiMesh(OverlayDrawData& data, UiAtlas& atlas) : m_data(data), m_atlas(atlas), m_firstIndex(data.indices.size()) {}

UiMesh::~UiMesh() {
    // A mesh that added nothing leaves no empty batch behind.
    if (m_data.indices.size() == m_firstIndex) return;
    OverlayBatch batch;
    batch.image = &m_atlas.Image();
    batch.firstIndex = uint32_t(m_firstIndex);
    batch.indexCount = uint32_t(m_data.indices.size() - m_firstIndex);
    m_data.batches.push_back(batch);
}

void UiMesh::AddQuad(const UiRect& screen, const UiRect& atlasPixels, Vec4 color) {
    if (screen.w <= 0.0f || screen.h <= 0.0f || color.a <= 0.0f) return;
    const uint32_t base = uint32_t(m_data.vertices.size());
    const Vec2 uvTopLeft = m_atlas.Uv(atlasPixels.x, atlasPixels.y);
    const Vec2 uvBottomRight = m_atlas.Uv(atlasPixels.x + atlasPixels.w, atlasPixels.y + atlasPixels.h);
    // Screen y runs up while atlas rows run down, so the bottom corners take the larger v. In an
    // atlas 512 high, a region at y 128 with height 64 gives v 0.375 at the bottom and 0.25 at the
    // top.
    m_data.vertices.push_back({screen.Min(), {uvTopLeft.x, uvBottomRight.y}, color});
    m_data.vertices.push_back({{screen.x + screen.w, screen.y}, uvBottomRight, color});
    m_data.vertices.push_back({screen.Max(), {uvBottomRight.x, uvTopLeft.y}, color});
    m_data.vertices.push_back({{screen.x, screen.y + screen.h}, uvTopLeft, color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m_data.indices.push_back(base + i);
}

void UiMesh::AddTriangle(const Vec2 p[3], const Vec2 atlasPixels[3], Vec4 color) {
    if (color.a <= 0.0f) return;
    const uint32_t base = uint32_t(m_data.vertices.size());
    for (int i = 0; i < 3; ++i) {
        m_data.vertices.push_back({p[i], m_atlas.Uv(atlasPixels[i].x, atlasPixels[i].y), color});
        m_data.indices.push_back(base + uint32_t(i));
    }
}
