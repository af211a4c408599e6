#include "engine/haptics/haptics_base.h"

#ifdef __ANDROID__
#include "engine/haptics/haptics_android.h"
#else
#include "engine/haptics/haptics_gamepad.h"
#endif

std::unique_ptr<HapticsBase> CreatePlatformHaptics() {
#ifdef __ANDROID__
    return std::make_unique<HapticsAndroid>();
#else
    return std::make_unique<HapticsGamepad>();
#endif
}
