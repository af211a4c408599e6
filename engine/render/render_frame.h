// RenderFrame: what one frame draws, gathered from the scene by FrameBuilder and handed to a
// backend. Gathering knows the scene and no GPU; a backend knows the GPU and no scene. Lines are
// turned into camera-facing strips here, so every backend draws only meshes and flat sprites.
#pragma once
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"

class Scene;
class LineRenderer;

struct MeshDraw {
    const Mesh* mesh = nullptr;
    Mat4 model{1.0f};
    Color color = Colors::WHITE;
    bool lit = true;
    float depth = 0.0f;   // distance in front of the camera, for ordering blended things
};

struct SpriteDraw {
    Mat4 model{1.0f};     // maps the unit square (-0.5..0.5 in x and y) into the world
    Color color = Colors::WHITE;
    SpriteShape shape = SpriteShape::Rect;
    float ringThickness = 0.2f;
    float depth = 0.0f;
};

// A camera-facing speck of the particle pool: a soft round dot `size` across.
struct ParticleDraw {
    Vec3 position{0.0f};
    float size = 0.1f;
    Color color = Colors::WHITE;
};

struct RenderView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 position{0.0f};
    Vec4 pixelRect{0.0f};   // x, y, w, h in pixels, origin bottom-left
    CameraClear clear = CameraClear::Sky;
    Color background = Colors::BLACK;
};

struct RenderFrame {
    bool hasCamera = false;
    RenderView view;
    Lighting lighting;
    std::vector<MeshDraw> opaque;
    std::vector<SpriteDraw> sprites;       // back to front
    std::vector<MeshDraw> transparent;     // back to front, after the sprites
    std::vector<ParticleDraw> particles;   // one batch, after the blended meshes
    std::vector<MeshDraw> overUi;          // back to front, after the 2D overlay, on a fresh depth buffer

    size_t DrawCount() const {
        return opaque.size() + sprites.size() + transparent.size() + overUi.size() + (particles.empty() ? 0 : 1);
    }
};

class FrameBuilder {
public:
    // The scene as the main camera sees it now. Without a main camera only the clear is drawn.
    const RenderFrame& Build(const Scene& scene);

    // The camera-facing strip of a line, as the frame draws it (exposed for tests).
    static void BuildLineStrip(const LineRenderer& line, const Vec3& cameraPosition, Mesh& into);

private:
    void Add(const MeshDraw& draw, const Material& material);
    void AddLines(const Scene& scene, const Camera& camera);
    void AddSprites(const Scene& scene, const Camera& camera);
    void AddParticles();

    RenderFrame m_frame;
    std::vector<MeshPtr> m_lineMeshes;     // reused from frame to frame, one per visible line
};
