/*
 * Draws a built frame's 3D content in fixed order: bars, background, opaque meshes, sky, sprites,
 * transparent meshes, particles. Each step relies on the depth and blend state set before it.
 * Meshes reach the GPU through Upload, which caches them by id and version, and Evict drops those
 * left unused for a while. DrawOverUi is a second, later step of the same frame: it reuses the
 * area Draw stored and the same mesh cache, so Draw must come first.
 */
#include "engine/render/gl/gl_scene_pass.h"

#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_shader_sources.h"

// Cached meshes have all three objects, as Upload makes them together. The others are checked
// because Init may have stopped at a shader.
GlScenePass::~GlScenePass() {
    for (auto& [id, m] : m_meshes) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vertices);
        gl::DeleteBuffers(1, &m.indices);
    }
    if (m_quadVao) gl::DeleteVertexArrays(1, &m_quadVao);
    if (m_quadBuffer) gl::DeleteBuffers(1, &m_quadBuffer);
    if (m_emptyVao) gl::DeleteVertexArrays(1, &m_emptyVao);
    if (m_particleVao) gl::DeleteVertexArrays(1, &m_particleVao);
    if (m_particleBuffer) gl::DeleteBuffers(1, &m_particleBuffer);
}

std::string GlScenePass::Init(bool es) {
    using namespace ShaderSources;
    if (auto e = m_mesh.Build("mesh", MESH_VERTEX, MESH_FRAGMENT, es); !e.empty()) return e;
    if (auto e = m_sprite.Build("sprite", SPRITE_VERTEX, SPRITE_FRAGMENT, es); !e.empty()) return e;
    if (auto e = m_sky.Build("sky", SKY_VERTEX, SKY_FRAGMENT, es); !e.empty()) return e;
    if (auto e = m_particle.Build("particle", PARTICLE_VERTEX, PARTICLE_FRAGMENT, es); !e.empty()) return e;

    // Two triangles forming a square of side 1 around the origin, so a sprite's model matrix gives
    // its full width and height.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    gl::GenVertexArrays(1, &m_quadVao);
    gl::BindVertexArray(m_quadVao);
    gl::GenBuffers(1, &m_quadBuffer);
    gl::BindBuffer(GL_ARRAY_BUFFER, m_quadBuffer);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // The sky triangle has no vertex data, but a core context draws nothing without a vertex array
    // bound.
    gl::GenVertexArrays(1, &m_emptyVao);

    // 36 bytes a vertex: position at 0, corner at 12, colour at 20. DrawParticles fills the buffer
    // in the same order, so change both together.
    constexpr GLsizei STRIDE = 9 * sizeof(float);   // position, corner, colour
    gl::GenVertexArrays(1, &m_particleVao);
    gl::BindVertexArray(m_particleVao);
    gl::GenBuffers(1, &m_particleBuffer);
    gl::BindBuffer(GL_ARRAY_BUFFER, m_particleBuffer);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, STRIDE, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, STRIDE, reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, STRIDE, reinterpret_cast<void*>(5 * sizeof(float)));
    gl::BindVertexArray(0);
    return "";
}

// Returns the mesh's GPU copy, rebuilding it only when new or changed. The frame number is stamped
// even when nothing is uploaded, since Evict goes by it.
const GlScenePass::GpuMesh& GlScenePass::Upload(const Mesh& mesh) {
    GpuMesh& gpu = m_meshes[mesh.Id()];
    gpu.lastUsed = m_frame;
    if (gpu.vao && gpu.version == mesh.Version()) return gpu;
    // A changed mesh keeps its objects and only has their contents replaced.
    if (!gpu.vao) {
        gl::GenVertexArrays(1, &gpu.vao);
        gl::GenBuffers(1, &gpu.vertices);
        gl::GenBuffers(1, &gpu.indices);
    }
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * 6);
    for (size_t i = 0; i < positions.size(); ++i) {
        // A vertex without a normal gets one pointing up: with 3 normals for 4 vertices, the
        // fourth gets (0, 1, 0).
        const Vec3 n = i < normals.size() ? normals[i] : Vec3(0.0f, 1.0f, 0.0f);
        interleaved.insert(interleaved.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z});
    }
    // Bound before the buffers, so that the attribute layout and the index buffer are recorded in
    // this mesh's vertex array and not in another's.
    gl::BindVertexArray(gpu.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_DYNAMIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    const auto& triangles = mesh.Triangles();
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(uint32_t)), triangles.data(), GL_DYNAMIC_DRAW);
    gl::BindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(triangles.size());
    gpu.version = mesh.Version();
    return gpu;
}

void GlScenePass::Draw(const RenderFrame& frame, int framebufferWidth, int framebufferHeight, const GameArea& area) {
    ++m_frame;
    m_area = area;
    // Clearing obeys the scissor and the depth mask, so both are reset first; otherwise the bars
    // or the old depth could survive.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, framebufferWidth, framebufferHeight);
    const Color bars = Colors::Hex("#1B2A4A");   // outside the camera's viewport: the UI's deep blue
    gl::ClearColor(bars.r, bars.g, bars.b, 1.0f);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the whole framebuffer keeps the bars' colour, and eviction waits for a
    // frame that has one.
    if (!frame.hasCamera) return;

    const RenderView& view = frame.view;
    ClipToView(view);
    // The scissor from ClipToView holds this clear to the camera's rectangle. Depth was already
    // cleared above.
    if (view.clear == CameraClear::SolidColor) {
        gl::ClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }

    const Mat4 viewProjection = view.projection * view.view;
    gl::Enable(GL_DEPTH_TEST);
    // Equal depth must pass: the sky lies at the far plane, the very depth the buffer was cleared
    // to.
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    UseMeshProgram(frame);
    DrawMeshes(frame.opaque);
    if (view.clear == CameraClear::Sky) {
        // After the solid things, at the far plane: only the pixels nothing covers pay for the sky.
        gl::DepthMask(GL_FALSE);
        m_sky.Use();
        m_sky.Set("uTop", Vec3(frame.lighting.skyTop));
        m_sky.Set("uHorizon", Vec3(frame.lighting.skyHorizon));
        gl::BindVertexArray(m_emptyVao);
        gl::DrawArrays(GL_TRIANGLES, 0, 3);
    }

    // Blended things are still tested against the solid ones but write no depth, so they do not
    // hide one another; they layer in the order the frame lists them.
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 =
    // 1.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    DrawSprites(frame.sprites, viewProjection);
    // The sprites may have switched programs. The camera and light uniforms from UseMeshProgram
    // are still stored in this one.
    m_mesh.Use();
    DrawMeshes(frame.transparent);
    DrawParticles(frame, viewProjection);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
    // Runs after the drawing has stamped this frame's meshes. Those drawn only by DrawOverUi still
    // carry the previous frame's number here, so the limit must be at least 1.
    Evict();
}

void GlScenePass::DrawOverUi(const RenderFrame& frame) {
    if (!frame.hasCamera || frame.overUi.empty()) return;
    ClipToView(frame.view);
    // The scene's depth means nothing over the canvas; these meshes only hide one another.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UseMeshProgram(frame);
    DrawMeshes(frame.overUi);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
}

// The camera's rectangle is relative to the game area, with width in z and height in w: x 10 in an
// area at 280 starts at pixel 290. The viewport alone would not hold back a clear, hence the
// scissor, which stays on until the caller disables it.
void GlScenePass::ClipToView(const RenderView& view) {
    const GLint x = m_area.x + static_cast<GLint>(view.pixelRect.x), y = m_area.y + static_cast<GLint>(view.pixelRect.y);
    const GLsizei w = static_cast<GLsizei>(view.pixelRect.z), h = static_cast<GLsizei>(view.pixelRect.w);
    gl::Viewport(x, y, w, h);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(x, y, w, h);
}

void GlScenePass::UseMeshProgram(const RenderFrame& frame) {
    gl::FrontFace(GL_CW);   // our meshes are clockwise from the front
    m_mesh.Use();
    m_mesh.Set("uViewProjection", frame.view.projection * frame.view.view);
    const Lighting& light = frame.lighting;
    // The shader wants the way to the sun, so the direction is reversed. It must not be zero, as
    // normalizing it would give NaN.
    m_mesh.Set("uToSun", -glm::normalize(light.sunDirection));
    m_mesh.Set("uSunColor", Vec3(light.sunColor));
    m_mesh.Set("uSkyAmbient", Vec3(light.skyAmbient));
    m_mesh.Set("uGroundAmbient", Vec3(light.groundAmbient));
}

// Expects the mesh program in use and its frame uniforms set; depth and blend state are the
// caller's.
void GlScenePass::DrawMeshes(const std::vector<MeshDraw>& draws) {
    for (const MeshDraw& draw : draws) {
        const GpuMesh& gpu = Upload(*draw.mesh);
        m_mesh.Set("uModel", draw.model);
        // The inverse transpose keeps normals upright on their surface under uneven scaling: a
        // model stretched by 2 in x scales the normal's x by 0.5. The model must be invertible, so
        // no axis may be scaled to 0.
        m_mesh.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(draw.model))));
        m_mesh.Set("uColor", draw.color);
        m_mesh.Set("uLit", draw.lit ? 1 : 0);
        gl::BindVertexArray(gpu.vao);
        gl::DrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

void GlScenePass::DrawSprites(const std::vector<SpriteDraw>& sprites, const Mat4& viewProjection) {
    if (sprites.empty()) return;
    m_sprite.Use();
    m_sprite.Set("uViewProjection", viewProjection);
    gl::BindVertexArray(m_quadVao);
    for (const SpriteDraw& sprite : sprites) {
        m_sprite.Set("uModel", sprite.model);
        m_sprite.Set("uColor", sprite.color);
        m_sprite.Set("uShape", static_cast<int>(sprite.shape));
        m_sprite.Set("uRingThickness", sprite.ringThickness);
        gl::DrawArrays(GL_TRIANGLES, 0, 6);
    }
}

void GlScenePass::DrawParticles(const RenderFrame& frame, const Mat4& viewProjection) {
    if (frame.particles.empty()) return;
    const Mat4& view = frame.view.view;
    // GLM indexes by column first, so these are the first two rows of the view's rotation: the
    // camera's right and up in world space, which turn the particles to face it.
    const Vec3 right(view[0][0], view[1][0], view[2][0]);
    const Vec3 up(view[0][1], view[1][1], view[2][1]);
    static constexpr float CORNERS[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    m_particleVertices.clear();
    // 6 vertices of 9 floats make 54 a particle, or 5400 for 100. The vector is a member, so its
    // memory is reused from frame to frame.
    m_particleVertices.reserve(frame.particles.size() * 6 * 9);
    for (const ParticleDraw& p : frame.particles) {
        // The corners run from -1 to 1, so half the size is the factor: size 0.4 puts them at -0.2
        // and 0.2.
        const float half = p.size * 0.5f;
        for (const auto& c : CORNERS) {
            m_particleVertices.insert(m_particleVertices.end(), {p.position.x, p.position.y, p.position.z, c[0] * half, c[1] * half,
                                                                 p.color.r, p.color.g, p.color.b, p.color.a});
        }
    }
    m_particle.Use();
    m_particle.Set("uViewProjection", viewProjection);
    m_particle.Set("uRight", right);
    m_particle.Set("uUp", up);
    gl::BindVertexArray(m_particleVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m_particleBuffer);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_particleVertices.size() * sizeof(float)), m_particleVertices.data(),
                   GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.particles.size() * 6));
}

void GlScenePass::Evict() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (m_frame - it->second.lastUsed > EVICT_AFTER_FRAMES) {
            gl::DeleteVertexArrays(1, &it->second.vao);
            gl::DeleteBuffers(1, &it->second.vertices);
            gl::DeleteBuffers(1, &it->second.indices);
            // erase returns the next entry; advancing the erased iterator would be invalid.
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
}
