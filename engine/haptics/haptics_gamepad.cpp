/*
 * Opens the first controller that can rumble and plays a fixed pulse from a table for each haptic
 * type. The constructor makes the choice; without a suitable controller m_controller stays null
 * and the other methods do nothing.
 */
#include "engine/haptics/haptics_gamepad.h"

#include <SDL.h>

#include "engine/base/log.h"

namespace {

SDL_GameController* Controller(void* controller) { return static_cast<SDL_GameController*>(controller); }

// Maps 0..1 to SDL's 16-bit range, cutting off the fraction: 0.25 gives 16383. Clamping first
// keeps the cast from overflowing.
Uint16 Strength(float amount) { return static_cast<Uint16>(SDL_clamp(amount, 0.0f, 1.0f) * 0xFFFF); }

}  // namespace

// Short, distinct pulses: a selection is a barely-there tick on the light motor, a heavy one
// (the castle coming down) kicks both motors hard.
const RumblePulse HapticsGamepad::PULSES[TYPE_COUNT] = {
    {0.0f, 0.25f, 15},    // selection
    {0.15f, 0.35f, 25},   // light
    {0.45f, 0.55f, 40},   // medium
    {0.9f, 0.9f, 60},     // heavy
    {0.4f, 0.6f, 50},     // notification
    {0.3f, 0.7f, 60},     // success
    {0.6f, 0.6f, 80},     // warning
    {1.0f, 0.6f, 100},    // fail
};

HapticsGamepad::HapticsGamepad() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info("haptics: no game controller support (", SDL_GetError(), "); vibration is off");
        return;
    }
    // Remembered so that the destructor only shuts down a subsystem this object started.
    m_sdlStarted = true;
    for (int i = 0; i < SDL_NumJoysticks() && !m_controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller)) {
            m_controller = controller;
            Log::Info("haptics: rumbling the game controller \"", SDL_GameControllerName(controller), "\"");
        } else if (controller) {
            // A controller that cannot rumble is closed again and the search goes on.
            SDL_GameControllerClose(controller);
        }
    }
}

HapticsGamepad::~HapticsGamepad() {
    // The controller is closed while its subsystem is still running.
    if (m_controller) SDL_GameControllerClose(Controller(m_controller));
    if (m_sdlStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void HapticsGamepad::Trigger(int type) {
    // The range check also guards the table index below.
    if (!m_controller || type < 0 || type >= TYPE_COUNT) return;
    const RumblePulse& pulse = PULSES[type];
    SDL_GameControllerRumble(Controller(m_controller), Strength(pulse.low), Strength(pulse.high),
                             static_cast<Uint32>(pulse.milliseconds));
}

void HapticsGamepad::PollInput() {
    if (m_controller) SDL_GameControllerUpdate();
}
