/*
 * Joins a version header to each stage's source, compiles and links the pair into one GL program,
 * and sets its uniforms by name. Build has to succeed first. The Set overloads write to whichever
 * program is current, so Use comes before them.
 */
#include "engine/render/gl/gl_shader.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/gl_api.h"

namespace {

// The version directive must come before any other code, so this text goes in front of the body.
// ES fragment shaders have no default float precision, hence the extra lines.
std::string Header(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// Returns 0 on failure, with the stage and the driver's log in error; on success the caller owns
// the shader.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = gl::CreateShader(stage);
    const char* text = source.c_str();
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShader::~GlShader() {
    if (m_program) gl::DeleteProgram(m_program);
}

std::string GlShader::Build(const char* name, const char* vertexBody, const char* fragmentBody, bool es) {
    std::string error;
    const GLuint vs = Compile(GL_VERTEX_SHADER, Header(es) + vertexBody, error);
    if (!vs) return std::string(name) + ": " + error;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, Header(es) + fragmentBody, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return std::string(name) + ": " + error;
    }
    m_program = gl::CreateProgram();
    gl::AttachShader(m_program, vs);
    gl::AttachShader(m_program, fs);
    gl::LinkProgram(m_program);
    // An attached shader is only marked here and goes away with the program, so a failed link
    // leaves no shader to free.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(m_program, sizeof log, nullptr, log);
        return std::string(name) + ": link: " + log;
    }
    return "";
}

void GlShader::Use() const { gl::UseProgram(m_program); }
// Compares pointers, not text: the same name at another address gets a second entry. A name the
// program doesn't use is stored as -1, which GL ignores when a value is set.
GLint GlShader::Uniform(const char* name) const {
    for (const auto& [key, location] : m_locations) {
        if (key == name) return location;
    }
    m_locations.emplace_back(name, gl::GetUniformLocation(m_program, name));
    return m_locations.back().second;
}
void GlShader::Set(const char* name, int value) const { gl::Uniform1i(Uniform(name), value); }
void GlShader::Set(const char* name, float value) const { gl::Uniform1f(Uniform(name), value); }
void GlShader::Set(const char* name, const Vec2& v) const { gl::Uniform2f(Uniform(name), v.x, v.y); }
void GlShader::Set(const char* name, const Vec3& v) const { gl::Uniform3f(Uniform(name), v.x, v.y, v.z); }
void GlShader::Set(const char* name, const Vec4& v) const { gl::Uniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
void GlShader::Set(const char* name, const glm::mat3& m) const {
    gl::UniformMatrix3fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
void GlShader::Set(const char* name, const Mat4& m) const {
    gl::UniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
