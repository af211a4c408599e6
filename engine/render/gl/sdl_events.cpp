/*
 * Takes one SDL event at a time and either queues pointer and back-key input for the game or tells
 * the application about background, foreground and quitting. SetSizes supplies the scale and game
 * area that turn positions into the game's pixels, so it has to be called again after Handle
 * returns true. Finger numbers live between events in a map that a press adds to and a lift
 * removes from.
 */
#include "engine/render/gl/sdl_events.h"

#include <algorithm>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/scene/application.h"

void SdlEvents::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, const GameArea& area) {
    // Pixels per window point: a 400-point window with an 800-pixel drawable gives 2. A zero
    // window size falls back to 1 instead of dividing by zero.
    m_scaleX = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    m_scaleY = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
    m_drawableWidth = drawableWidth;
    m_drawableHeight = drawableHeight;
    m_area = area;
}

// Flips y and moves the origin to the area's corner: with a drawable 1280 high and the area at
// (140, 0), the point (500, 280) becomes (360, 1000). Nothing is clamped, so a press on the left
// bar has a negative x.
Vec2 SdlEvents::InArea(float framebufferX, float framebufferYDown) const {
    return Vec2(framebufferX - static_cast<float>(m_area.x),
                static_cast<float>(m_drawableHeight) - framebufferYDown - static_cast<float>(m_area.y));
}

// Returns -1 for a move or lift of a finger whose press was not seen. With fingers 0 and 1 down,
// lifting 0 lets the next press take 0 while the other stays 1.
int SdlEvents::FingerIndex(int64_t fingerId, bool down) {
    if (auto it = m_fingers.find(fingerId); it != m_fingers.end()) return it->second;
    if (!down) return -1;
    // The lowest free number: a new first finger after all have lifted is finger 0 again.
    int index = 0;
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [index](const auto& f) { return f.second == index; })) ++index;
    m_fingers[fingerId] = index;
    return index;
}

bool SdlEvents::Handle(const SDL_Event& event, Application& app) {
    Input& input = Input::Instance();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            input.Queue({event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                         InArea(static_cast<float>(event.button.x) * m_scaleX, static_cast<float>(event.button.y) * m_scaleY),
                         0});
            return false;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.Queue({PointerPhase::Move,
                         InArea(static_cast<float>(event.motion.x) * m_scaleX, static_cast<float>(event.motion.y) * m_scaleY),
                         0});
            return false;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int finger = FingerIndex(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (finger < 0) return false;
            const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
            // SDL gives touch positions as fractions of the window, so they are multiplied by the
            // drawable size, not by the mouse's scale.
            input.Queue({phase,
                         InArea(event.tfinger.x * static_cast<float>(m_drawableWidth), event.tfinger.y * static_cast<float>(m_drawableHeight)),
                         finger});
            // Freed only after the number has gone out with the queued lift.
            if (event.type == SDL_FINGERUP) m_fingers.erase(event.tfinger.fingerId);
            return false;
        }
        case SDL_KEYDOWN:
            // Repeats from a held key are skipped, so one press is one back.
            if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                input.QueueBackKey();
            }
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: app.SetInBackground(true); return false;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: app.SetInBackground(false); return false;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: return true;
                case SDL_WINDOWEVENT_CLOSE: app.Quit(); return false;
                default: return false;
            }
        case SDL_APP_WILLENTERBACKGROUND: app.SetInBackground(true); return false;
        case SDL_APP_DIDENTERFOREGROUND: app.SetInBackground(false); return false;
        case SDL_QUIT: app.Quit(); return false;
        default: return false;
    }
}
