// HapticsWeb: a page's vibration through navigator.vibrate, where the browser has it (Chrome and
// Firefox on Android; not Safari, nor most desktops' browsers, whose settings row then hides).
// Heavier types buzz longer; a phone's motor has no strength to set from a page.
#pragma once
#include "engine/haptics/haptics_base.h"

class HapticsWeb final : public HapticsBase {
public:
    static constexpr int TYPE_COUNT = 8;
    static const int MILLISECONDS[TYPE_COUNT];   // by haptic type

    HapticsWeb();

    bool IsSupported() override { return m_supported; }
    void Trigger(int type) override;

private:
    bool m_supported = false;
};
