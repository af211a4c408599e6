/*
 * Chooses the haptics back-end at compile time, so each build contains a single choice; the caller
 * owns the returned object, even when the device cannot vibrate.
 */
#include "engine/haptics/haptics_base.h"

#if defined(__ANDROID__)
#include "engine/haptics/haptics_android.h"
#elif defined(__EMSCRIPTEN__)
#include "engine/haptics/haptics_web.h"
#else
#include "engine/haptics/haptics_gamepad.h"
#endif

std::unique_ptr<HapticsBase> CreatePlatformHaptics() {
#if defined(__ANDROID__)
    return std::make_unique<HapticsAndroid>();
#elif defined(__EMSCRIPTEN__)
    return std::make_unique<HapticsWeb>();
#else
    return std::make_unique<HapticsGamepad>();
#endif
}
