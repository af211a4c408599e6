// GlShader: one shader program built from a single GLSL source per stage. The version line is
// added at load time: "#version 330 core" on the desktop, "#version 300 es" with float precision
// on phones, so the same text runs on both.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <GL/glcorearb.h>

#include "engine/base/math.h"

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Returns an empty string, or the compiler's or linker's complaint naming the program.
    std::string Build(const char* name, const char* vertexBody, const char* fragmentBody, bool es);
    void Use() const;
    GLint Uniform(const char* name) const;

    void Set(const char* name, int value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, const Vec2& value) const;
    void Set(const char* name, const Vec3& value) const;
    void Set(const char* name, const Vec4& value) const;
    void Set(const char* name, const glm::mat3& value) const;
    void Set(const char* name, const Mat4& value) const;

private:
    // Uniform names are string literals: look each up once, then find it by its address.
    mutable std::vector<std::pair<const char*, GLint>> m_locations;
    GLuint m_program = 0;
};
