// HapticsGamepad: desktop vibration through the first game controller SDL finds that can rumble.
// Without one the device is unsupported (the settings row hides) and pulses do nothing. Support is
// decided when it is made, as on a phone; a controller plugged in later is not picked up. It takes
// the input slot of the frame because SDL ends a timed rumble only while it updates its
// controllers, which a headless run otherwise never does.
#pragma once
#include "engine/haptics/haptics_base.h"

struct RumblePulse {
    float low = 0.0f;     // the heavy, slow motor, 0..1
    float high = 0.0f;    // the light, fast motor, 0..1
    int milliseconds = 0;
};

class HapticsGamepad final : public HapticsBase {
public:
    static constexpr int TYPE_COUNT = 8;
    static const RumblePulse PULSES[TYPE_COUNT];   // by haptic type

    HapticsGamepad();
    ~HapticsGamepad() override;
    HapticsGamepad(const HapticsGamepad&) = delete;
    HapticsGamepad& operator=(const HapticsGamepad&) = delete;

    bool IsSupported() override { return m_controller != nullptr; }
    void Trigger(int type) override;
    void PollInput() override;

private:
    void* m_controller = nullptr;   // SDL_GameController
    bool m_sdlStarted = false;
};
