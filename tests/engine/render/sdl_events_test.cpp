/*
 * Feeds hand-made SDL events through the translator and checks what reaches the input singleton
 * and the application. Pointer and key events are queued, so a test sends them, calls ApplyQueued
 * and then reads the state; window events act on the application at once. Positions arrive in
 * window points or finger fractions measured from the top-left, and come out as pixels from the
 * bottom-left of the game's area.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/render/gl/sdl_events.h"
#include "engine/scene/application.h"

namespace {

// The application is built on the scene, so the scene is declared first and destroyed last. Input
// outlives the fixture, hence the reset on both sides of a test: a press left over from one would
// show up in the next.
struct SdlEventsFixture : testing::Test {
    Scene scene;
    Application app{scene};
    SdlEvents events;
    void SetUp() override {
        Input::Instance().Reset();
        // The arguments are the window in points, the drawable in pixels, and the game's area
        // within it as x, y, width and height.
        events.SetSizes(100, 200, 200, 400, {0, 0, 200, 400});   // a high-DPI window: two pixels per point
    }
    void TearDown() override { Input::Instance().Reset(); }

    void Send(const SDL_Event& e) { events.Handle(e, app); }
    // SDL_Event is a union, so only the member that matches the type is filled. The device id
    // defaults to an ordinary mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a
    // touch.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        Send(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, so no point size enters
    // here.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Send(e);
    }
};

}  // namespace

using SdlEventsTest = SdlEventsFixture;

TEST_F(SdlEventsTest, MouseBecomesThePointerInPixelsFromTheBottomLeft) {
    Input& input = Input::Instance();
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    input.ApplyQueued();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerHeld());
    // Two pixels per point: x is 10 * 2 = 20, and y flips to 400 - 20 * 2 = 360.
    EXPECT_EQ(input.PointerPosition(), Vec2(20.0f, 360.0f));
    Mouse(SDL_MOUSEMOTION, 50, 200);
    Mouse(SDL_MOUSEBUTTONUP, 50, 200);
    input.ApplyQueued();
    EXPECT_TRUE(input.PointerCameUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(100.0f, 0.0f));
}

// A landscape window letterboxes the portrait game: the pointer is given in the game's area, and
// a point on a bar lies outside it.
TEST_F(SdlEventsTest, ThePointerIsGivenInTheLetterboxedGamesArea) {
    Input& input = Input::Instance();
    // One pixel per point here; the game spans x from 437 to 842, with bars on both sides.
    events.SetSizes(1280, 720, 1280, 720, {437, 0, 405, 720});
    const struct {
        const char* what;
        bool finger;
        float x, y;   // window points from the top-left, or a finger's share of the window
        Vec2 pointer;
    } cases[] = {
        {"the mouse at the game's bottom-left", false, 437, 720, {0.0f, 0.0f}},
        {"the mouse inside", false, 447, 700, {10.0f, 20.0f}},
        {"the mouse on the left bar", false, 100, 360, {-337.0f, 360.0f}},
        {"a finger at the window's centre", true, 0.5f, 0.5f, {203.0f, 360.0f}},
    };
    // The area's left edge is taken off x and y is flipped: the mouse at (447, 700) gives (447 -
    // 437, 720 - 700) = (10, 20). On the left bar x is 100 - 437 = -337, not clamped to the edge.
    // The finger is scaled by the window first: 0.5 * 1280 - 437 = 203.
    for (const auto& c : cases) {
        if (c.finger) {
            Finger(SDL_FINGERDOWN, 5, c.x, c.y);
            input.ApplyQueued();
            Finger(SDL_FINGERUP, 5, c.x, c.y);
        } else {
            Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.x), static_cast<int>(c.y));
            input.ApplyQueued();
            Mouse(SDL_MOUSEBUTTONUP, static_cast<int>(c.x), static_cast<int>(c.y));
        }
        EXPECT_EQ(input.PointerPosition(), c.pointer) << c.what;
        // Applies the release queued above, so that the next case starts from a fresh press.
        input.ApplyQueued();
    }
}

TEST_F(SdlEventsTest, TouchDrivesThePointerOnceWithOnlyTheFirstFinger) {
    Input& input = Input::Instance();
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID);   // SDL's copy of the same tap
    Finger(SDL_FINGERDOWN, 78, 0.9f, 0.9f);                  // a second finger, ignored
    input.ApplyQueued();
    EXPECT_TRUE(input.PointerWentDown());
    // Finger 77 maps to (0.5 * 200, 400 - 0.25 * 400); had finger 78 taken over, the pointer would
    // stand at about (180, 40).
    EXPECT_EQ(input.PointerPosition(), Vec2(100.0f, 300.0f));

    Finger(SDL_FINGERUP, 78, 0.9f, 0.9f);
    input.ApplyQueued();
    EXPECT_TRUE(input.PointerHeld()) << "lifting the second finger does not end the first one's press";
    Finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f);
    Finger(SDL_FINGERUP, 77, 0.25f, 0.5f);
    input.ApplyQueued();
    EXPECT_TRUE(input.PointerCameUp());
    EXPECT_EQ(input.PointerPosition(), Vec2(50.0f, 200.0f));

    Finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f);   // after all lifted, a new finger is the first again
    input.ApplyQueued();
    EXPECT_TRUE(input.PointerWentDown());
}

TEST_F(SdlEventsTest, WindowEventsBecomeLifecycleNoticesAndEscapeTheBackKey) {
    // Minimizing and losing focus are each enough to put the application in the background, and
    // each has its own event that brings it back.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(app.InBackground());
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(app.InBackground());
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(app.InBackground());
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(app.InBackground());

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Send(key);
    Input::Instance().ApplyQueued();
    EXPECT_TRUE(Input::Instance().BackKeyPressed());

    // Checked just before the close event, to show that nothing sent earlier, Escape included,
    // asked to quit.
    EXPECT_FALSE(app.QuitRequested());
    Window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(app.QuitRequested());
}
