// Emscripten's OpenAL (over Web Audio) has no extension header. The names the game asks for are
// OpenAL Soft's; asked for, this OpenAL answers that it has none of them, and the game does without.
#pragma once
#include <AL/alc.h>

#ifndef ALC_SOFT_output_limiter
#define ALC_SOFT_output_limiter 1
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
#endif
