// GlApi: the OpenGL entry points we use, loaded through SDL once a context exists, so one build
// runs on desktop OpenGL 3.3 core and on OpenGL ES 3.0 alike. Call them as gl::Clear(...).
#pragma once
#include <string>

#include <GL/glcorearb.h>

// One list that is expanded several times, each time with another macro as X, so declaration,
// definition and loading cannot drift apart. X(PFNGLVIEWPORTPROC, Viewport) becomes an extern
// pointer gl::Viewport below, a null definition in gl_api.cpp and a lookup of "glViewport" in
// Load(). A new entry point needs a line here and nothing else. Every name is required: Load()
// reports a missing one and the renderer then refuses to open, so add only functions that both
// desktop 3.3 core and ES 3.0 have.
#define SF_GL_FUNCTIONS(X)                                                                          \
    X(PFNGLVIEWPORTPROC, Viewport) X(PFNGLSCISSORPROC, Scissor) X(PFNGLENABLEPROC, Enable)          \
    X(PFNGLDISABLEPROC, Disable) X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCLEARPROC, Clear)        \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate) X(PFNGLDEPTHMASKPROC, DepthMask)              \
    X(PFNGLDEPTHFUNCPROC, DepthFunc) X(PFNGLFRONTFACEPROC, FrontFace)                              \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)      \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays) X(PFNGLGENBUFFERSPROC, GenBuffers)          \
    X(PFNGLBINDBUFFERPROC, BindBuffer) X(PFNGLBUFFERDATAPROC, BufferData)                          \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) X(PFNGLVERTEXATTRIB3FPROC, VertexAttrib3f) \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                                 \
    X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource)                  \
    X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv)                  \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLDELETESHADERPROC, DeleteShader)          \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram) X(PFNGLATTACHSHADERPROC, AttachShader)                \
    X(PFNGLLINKPROGRAMPROC, LinkProgram) X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                    \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog) X(PFNGLDELETEPROGRAMPROC, DeleteProgram)      \
    X(PFNGLUSEPROGRAMPROC, UseProgram) X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)          \
    X(PFNGLUNIFORM1IPROC, Uniform1i) X(PFNGLUNIFORM1FPROC, Uniform1f) X(PFNGLUNIFORM2FPROC, Uniform2f) \
    X(PFNGLUNIFORM3FPROC, Uniform3f) X(PFNGLUNIFORM4FPROC, Uniform4f)                              \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv) X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)  \
    X(PFNGLDRAWELEMENTSPROC, DrawElements) X(PFNGLDRAWARRAYSPROC, DrawArrays)                      \
    X(PFNGLGENTEXTURESPROC, GenTextures) X(PFNGLBINDTEXTUREPROC, BindTexture)                      \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D) X(PFNGLTEXPARAMETERIPROC, TexParameteri)                    \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures) X(PFNGLACTIVETEXTUREPROC, ActiveTexture)            \
    X(PFNGLPIXELSTOREIPROC, PixelStorei) X(PFNGLREADPIXELSPROC, ReadPixels)                        \
    X(PFNGLGETSTRINGPROC, GetString) X(PFNGLFINISHPROC, Finish) X(PFNGLGETINTEGERVPROC, GetIntegerv) \
    X(PFNGLFENCESYNCPROC, FenceSync) X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                    \
    X(PFNGLDELETESYNCPROC, DeleteSync)

namespace gl {
// Only declares: this header is included by several sources, and a definition here would give each
// its own copy and break the link.
#define SF_GL_DECLARE(type, name) extern type name;
// The pointers are null until Load() has succeeded, so no gl:: call may run before that. They
// belong to the context that was current while loading; a renderer opened anew loads them again.
SF_GL_FUNCTIONS(SF_GL_DECLARE)
#undef SF_GL_DECLARE

// Loads every entry point; returns the name of the first one missing, or an empty string.
std::string Load();
}  // namespace gl
