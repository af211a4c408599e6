// SdlEvents: turns the window's SDL events into the game's: mouse and touch into the primary
// pointer (pixels, origin bottom-left, y up; the first finger down is finger 0), Escape and the
// phone's back key into the back key, minimise and focus loss into the background notice,
// restore and focus gain into the foreground notice, and closing the window into quitting.
// Touch also arrives as SDL's synthetic mouse events; those are dropped so a tap counts once.
#pragma once
#include <cstdint>
#include <map>

#include "engine/base/math.h"
#include "engine/render/gl/letterbox.h"

union SDL_Event;
class Application;

class SdlEvents {
public:
    // windowSize and drawableSize map SDL's window points onto framebuffer pixels (high DPI); the
    // pointer is then given in the game's area of the framebuffer (the letterbox).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, const GameArea& area);
    // Returns true when the event changed the window's size (the caller re-reads it).
    bool Handle(const SDL_Event& event, Application& app);

private:
    int FingerIndex(int64_t fingerId, bool down);
    Vec2 InArea(float framebufferX, float framebufferYDown) const;   // y counted down from the top

    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    int m_drawableWidth = 1, m_drawableHeight = 1;
    GameArea m_area;
    std::map<int64_t, int> m_fingers;   // SDL finger id to our finger number
};
