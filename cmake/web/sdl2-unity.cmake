# SDL2 compiled as a unity build (a few large files: each start of the web toolchain's compiler
# costs about half a second). The sources that cannot share a file with others are kept apart:
# its maths library repeats file-local constants, and one header has no include guard.
file(GLOB sf_sdl_apart ${CMAKE_CURRENT_SOURCE_DIR}/src/libm/*.c)
list(APPEND sf_sdl_apart ${CMAKE_CURRENT_SOURCE_DIR}/src/video/yuv2rgb/yuv_rgb.c)
set_source_files_properties(${sf_sdl_apart} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
