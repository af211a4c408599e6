/*
 * Drives gamepad haptics against a virtual SDL controller and checks the memory threshold for
 * Android haptics. The virtual pad stores each rumble SDL passes to it, and the tests read that
 * list after calling Trigger and PollInput. Where both are used, the pad is built before the
 * haptics object, so it is attached first and, since locals are destroyed in reverse, detached
 * last.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/haptics/haptics_android.h"
#include "engine/haptics/haptics_gamepad.h"

namespace {

// Motor strengths as SDL passes them, from 0 to 0xFFFF: low is the heavy low-frequency motor, high
// the light one.
struct Rumble {
    Uint16 low, high;
};

// A virtual game controller that writes down every rumble SDL sends it.
class VirtualController {
public:
    VirtualController() {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        // SDL keeps this raw pointer until the detach, so the object must stay at one address
        // while attached.
        desc.userdata = this;
        // A lambda without captures converts to the C function pointer SDL wants, hence the pad
        // arriving through userdata. Returning 0 reports success.
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualController*>(self)->rumbles.push_back({low, high});
            return 0;
        };
        m_index = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualController() {
        SDL_JoystickDetachVirtual(m_index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    bool Attached() const { return m_index >= 0; }

    std::vector<Rumble> rumbles;

private:
    int m_index = -1;
};

}  // namespace

TEST(HapticsGamepad, RumblesAControllerHarderForHeavierPulses) {
    VirtualController pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    HapticsGamepad haptics;
    ASSERT_TRUE(haptics.IsSupported());
    // Five calls but three rumbles: -1 and TYPE_COUNT lie just outside the valid range at either
    // end.
    for (int type : {0, 2, 3, -1, HapticsGamepad::TYPE_COUNT}) haptics.Trigger(type);
    ASSERT_EQ(pad.rumbles.size(), 3u) << "unknown types do nothing";
    EXPECT_EQ(pad.rumbles[0].low, 0) << "a selection tick uses the light motor only";
    EXPECT_LT(pad.rumbles[1].low, pad.rumbles[2].low) << "heavy kicks harder than medium";
    // 0.9 * 65535 is about 58981.5, and the cast cuts it to 58981.
    EXPECT_EQ(pad.rumbles[2].high, static_cast<Uint16>(0.9f * 0xFFFF));
}

TEST(HapticsGamepad, APulseStopsOnTimeWhenTheFrameUpdates) {
    VirtualController pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    HapticsGamepad haptics;
    haptics.Trigger(3);
    haptics.PollInput();
    ASSERT_EQ(pad.rumbles.size(), 1u) << "still rumbling right after the pulse";
    // A real sleep, 30 ms longer than the pulse, so the next poll finds it expired.
    SDL_Delay(static_cast<Uint32>(HapticsGamepad::PULSES[3].milliseconds + 30));
    haptics.PollInput();
    ASSERT_EQ(pad.rumbles.size(), 2u);
    EXPECT_EQ(pad.rumbles[1].low, 0);
    EXPECT_EQ(pad.rumbles[1].high, 0);
}

TEST(HapticsGamepad, WithoutAControllerItIsUnsupportedAndSilent) {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");   // the machine's own pads stay out of it
    HapticsGamepad haptics;
    // A real pad would make IsSupported true, so the expectations below hold only on a machine
    // without one.
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "this machine has a joystick";
    EXPECT_FALSE(haptics.IsSupported());
    haptics.Trigger(3);
    haptics.PollInput();
}

TEST(HapticsAndroid, NeedsAGigabyteOfMemory) {
    struct Case { long long megabytes; bool supported; };
    // The limit is inclusive: 1023 fails, 1024 passes.
    const Case cases[] = {{512, false}, {1023, false}, {1024, true}, {8192, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.megabytes);
        EXPECT_EQ(AndroidHaptics::MemoryAllowsHaptics(c.megabytes), c.supported);
    }
}
