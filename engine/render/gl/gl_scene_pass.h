// GlScenePass: draws a RenderFrame: the sky or clear colour inside the camera's viewport, the
// solid meshes, the flat sprites, the blended meshes and the particles in one batch; then, once the overlay is drawn, the
// meshes that hang over the UI. Meshes are uploaded once and again only
// when their version changes; a mesh not drawn for a while is dropped from the GPU.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/letterbox.h"
#include "engine/render/render_frame.h"

class GlScenePass {
public:
    static constexpr uint64_t EVICT_AFTER_FRAMES = 120;

    ~GlScenePass();
    std::string Init(bool es);
    // Clears the whole framebuffer (the letterbox bars too) and draws the scene in the game's area.
    void Draw(const RenderFrame& frame, int framebufferWidth, int framebufferHeight, const GameArea& area);
    void DrawOverUi(const RenderFrame& frame);
    size_t CachedMeshCount() const { return m_meshes.size(); }

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };

    const GpuMesh& Upload(const Mesh& mesh);
    void ClipToView(const RenderView& view);
    void UseMeshProgram(const RenderFrame& frame);
    void DrawMeshes(const std::vector<MeshDraw>& draws);
    void DrawSprites(const std::vector<SpriteDraw>& sprites, const Mat4& viewProjection);
    void DrawParticles(const RenderFrame& frame, const Mat4& viewProjection);
    void Evict();

    GlShader m_mesh, m_sprite, m_sky, m_particle;
    GLuint m_quadVao = 0, m_quadBuffer = 0, m_emptyVao = 0;
    GLuint m_particleVao = 0, m_particleBuffer = 0;
    std::vector<float> m_particleVertices;   // reused: six corners a speck, refilled each frame
    std::unordered_map<uint64_t, GpuMesh> m_meshes;
    uint64_t m_frame = 0;
    GameArea m_area;
};
