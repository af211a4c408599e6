// HapticsBase: the device's vibration. The haptics manager asks once whether the device can
// vibrate and then triggers pulses by type (selection, light, medium, heavy, notification,
// success, warning, fail: 0 to 7). What a type feels like is the back-end's business: Android
// plays the same short key tap for all of them, a game controller rumbles harder for heavier ones.
// The owner adds the back-end to the Application: one that needs a slot in the frame gets it.
#pragma once
#include <memory>

#include "engine/scene/engine_system.h"

class HapticsBase : public EngineSystem {
public:
    virtual ~HapticsBase() = default;

    virtual bool IsSupported() = 0;
    virtual void Trigger(int type) = 0;   // nothing when unsupported or for an unknown type
};

// The back-end of this platform: HapticsAndroid on Android, a game controller's rumble elsewhere.
std::unique_ptr<HapticsBase> CreatePlatformHaptics();
