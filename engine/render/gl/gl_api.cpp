/*
 * Defines the entry points as null function pointers, which Load() fills in list order, stopping
 * at the first name SDL cannot find.
 */
#include "engine/render/gl/gl_api.h"

#include <string>

#include <SDL.h>

namespace gl {
#define SF_GL_DEFINE(type, name) type name = nullptr;
SF_GL_FUNCTIONS(SF_GL_DEFINE)
#undef SF_GL_DEFINE

std::string Load() {
#define SF_GL_LOAD(type, name)                                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                 \
    if (!name) return "gl" #name;
    SF_GL_FUNCTIONS(SF_GL_LOAD)
#undef SF_GL_LOAD
    return "";
}
}  // namespace gl
