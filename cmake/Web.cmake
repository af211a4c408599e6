# The web build (emcmake, configured by scripts/web-build): the libraries come from SF_WEB_DEPS,
# where that script built SDL2, Bullet, zlib and stb for wasm, and Recast/Detour are compiled here
# from SF_RECAST_SOURCE. Header-only libraries are reached through SF_WEB_DEPS/include, which holds
# links to Debian's copies, never through /usr/include (its C headers are the host's).
set(SF_WEB_DEPS "" CACHE PATH "The prefix scripts/web-build installed the wasm libraries into")
set(SF_RECAST_SOURCE "" CACHE PATH "The recastnavigation source folder (Recast, Detour, DetourCrowd)")
if(NOT IS_DIRECTORY "${SF_WEB_DEPS}/lib" OR NOT IS_DIRECTORY "${SF_RECAST_SOURCE}/Detour")
  message(FATAL_ERROR "the web build needs SF_WEB_DEPS and SF_RECAST_SOURCE: build it with ./scripts/web")
endif()

# The toolchain searches only below its roots: the prefix becomes one, for pkg-config's libraries.
list(APPEND CMAKE_FIND_ROOT_PATH "${SF_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${SF_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(SDL2_DIR "${SF_WEB_DEPS}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(ZLIB_INCLUDE_DIR "${SF_WEB_DEPS}/include" CACHE PATH "" FORCE)
set(ZLIB_LIBRARY "${SF_WEB_DEPS}/lib/libz.a" CACHE FILEPATH "" FORCE)
# Emscripten's OpenAL is a JavaScript library over Web Audio, linked by name.
set(OPENAL_INCLUDE_DIR "${EMSCRIPTEN_SYSROOT}/include/AL" CACHE PATH "" FORCE)
set(OPENAL_LIBRARY "-lopenal" CACHE STRING "" FORCE)
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_include_directories(OpenAL::OpenAL SYSTEM INTERFACE "${OPENAL_INCLUDE_DIR}")
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${SF_WEB_DEPS}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${SF_WEB_DEPS}/include")

# The toolchain's C++ library lacks a few C++20 pieces the engine uses (see the headers there).
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/app/web/compat")
# The GL entry points are declared by the desktop header, as on every other build.
include_directories(SYSTEM "${SF_WEB_DEPS}/include/gl")
# Every target sees them, the shared precompiled header too.
include_directories(SYSTEM "${SF_WEB_DEPS}/include")

# Recast/Detour: no Debian source for wasm, so the sources are compiled here, without our warnings.
foreach(part Recast Detour DetourCrowd)
  file(GLOB sources CONFIGURE_DEPENDS "${SF_RECAST_SOURCE}/${part}/Source/*.cpp")
  add_library(sf_web_${part} STATIC ${sources})
  target_include_directories(sf_web_${part} PUBLIC "${SF_RECAST_SOURCE}/${part}/Include")
endforeach()
target_link_libraries(sf_web_DetourCrowd PUBLIC sf_web_Detour)
set(RECAST_INCLUDE_DIR "${SF_RECAST_SOURCE}/Recast/Include" CACHE PATH "" FORCE)
set(RECAST_LIBRARY sf_web_Recast CACHE STRING "" FORCE)
set(DETOUR_LIBRARY sf_web_Detour CACHE STRING "" FORCE)
set(DETOUR_CROWD_LIBRARY sf_web_DetourCrowd CACHE STRING "" FORCE)

# The engine's routines hand control from one coroutine to the next (symmetric transfer), which
# takes wasm tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# The web toolchain's clang warns where the desktop's GCC does not, on code both build the same:
# a derived class's function that hides a base's overloads, the coroutine names the compat
# header brings over from std::experimental, a final class with pure virtual functions (Android's
# haptics, never built here), and typeid on an expression with a side effect.
set(SF_PLATFORM_WARNING_OPTIONS -Wno-overloaded-virtual -Wno-deprecated-experimental-coroutine
    -Wno-abstract-final-class -Wno-potentially-evaluated-expression)
