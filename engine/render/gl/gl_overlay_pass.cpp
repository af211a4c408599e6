/*
 * Turns the UI's triangle lists into draw calls and keeps a texture for each image they use. Init
 * builds the shader, the vertex layout and a white texture; Draw uploads the frame's vertices and
 * indices once, then walks the batches, asking TextureFor for each one's texture. The used flag in
 * m_images ties the two together: Draw clears it, TextureFor sets it, and what is still unset at
 * the end is deleted.
 */
#include "engine/render/gl/gl_overlay_pass.h"

#include <cstddef>

#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_shader_sources.h"

namespace {
// The caller owns the texture. It has a single level, so the minifying filter must be set:
// OpenGL's default wants mipmaps and would leave the texture incomplete.
GLuint MakeTexture(int width, int height, const uint8_t* rgba) {
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}
}  // namespace

// The zero checks cover an Init that stopped at the shader, before any of these objects was made.
GlOverlayPass::~GlOverlayPass() {
    for (auto& [id, image] : m_images) gl::DeleteTextures(1, &image.texture);
    if (m_white) gl::DeleteTextures(1, &m_white);
    if (m_vao) gl::DeleteVertexArrays(1, &m_vao);
    if (m_vertices) gl::DeleteBuffers(1, &m_vertices);
    if (m_indices) gl::DeleteBuffers(1, &m_indices);
}

std::string GlOverlayPass::Init(bool es) {
    if (auto e = m_shader.Build("overlay", ShaderSources::OVERLAY_VERTEX, ShaderSources::OVERLAY_FRAGMENT, es); !e.empty()) return e;
    const uint8_t white[4] = {255, 255, 255, 255};
    // The texture for batches without a usable image.
    m_white = MakeTexture(1, 1, white);
    gl::GenVertexArrays(1, &m_vao);
    gl::GenBuffers(1, &m_vertices);
    gl::GenBuffers(1, &m_indices);
    gl::BindVertexArray(m_vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m_vertices);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    // The vertex array records this binding, so Draw can fill the index buffer after binding the
    // vertex array alone.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    gl::BindVertexArray(0);
    return "";
}

GLuint GlOverlayPass::TextureFor(const OverlayImage* image) {
    // The upload reads width * height * 4 bytes, so a shorter buffer must not reach it: 64x64
    // needs 16384. The product is taken in size_t, as int could overflow.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4) {
        return m_white;
    }
    GpuImage& gpu = m_images[image->id];
    gpu.used = true;
    // A new entry has texture 0, so it uploads here whatever its version.
    if (!gpu.texture || gpu.version != image->version) {
        if (gpu.texture) gl::DeleteTextures(1, &gpu.texture);
        gpu.texture = MakeTexture(image->width, image->height, image->rgba.data());
        gpu.version = image->version;
    }
    return gpu.texture;
}

void GlOverlayPass::Draw(const OverlayDrawData& data, const GameArea& area) {
    for (auto& [id, image] : m_images) image.used = false;
    // With nothing to draw the eviction below still runs, and drops every image.
    if (!data.batches.empty() && !data.indices.empty()) {
        gl::Viewport(area.x, area.y, area.w, area.h);
        gl::Disable(GL_DEPTH_TEST);
        gl::Enable(GL_BLEND);
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        m_shader.Use();
        m_shader.Set("uScreen", Vec2(static_cast<float>(area.w), static_cast<float>(area.h)));
        m_shader.Set("uImage", 0);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindVertexArray(m_vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, m_vertices);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(OverlayVertex)), data.vertices.data(), GL_STREAM_DRAW);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(), GL_STREAM_DRAW);
        for (const OverlayBatch& batch : data.batches) {
            if (batch.indexCount == 0 || batch.firstIndex + batch.indexCount > data.indices.size()) continue;
            // A clip without width or height means no clipping, not an empty batch.
            if (batch.clipW > 0 && batch.clipH > 0) {
                gl::Enable(GL_SCISSOR_TEST);
                // Scissor counts in framebuffer pixels, so the area's corner is added: clipX 10 in
                // an area at x 280 gives 290.
                gl::Scissor(area.x + batch.clipX, area.y + batch.clipY, batch.clipW, batch.clipH);
            } else {
                gl::Disable(GL_SCISSOR_TEST);
            }
            gl::BindTexture(GL_TEXTURE_2D, TextureFor(batch.image));
            // The last argument is a byte offset into the index buffer: firstIndex 6 starts at
            // byte 24.
            gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)));
        }
        gl::Disable(GL_SCISSOR_TEST);
        gl::Disable(GL_BLEND);
        gl::BindVertexArray(0);
    }
    for (auto it = m_images.begin(); it != m_images.end();) {
        if (!it->second.used) {
            gl::DeleteTextures(1, &it->second.texture);
            it = m_images.erase(it);
        } else {
            ++it;
        }
    }
}
