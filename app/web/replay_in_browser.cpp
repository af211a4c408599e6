#include "app/web/replay_in_browser.h"

#include <chrono>
#include <cstdint>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/replay/replay_player.h"
#include "app/replay_run.h"
#include "engine/base/display.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/scene/application.h"

namespace {

using Clock = std::chrono::steady_clock;

// Of each animation frame, the time the undrawn frames before the battle may take.
constexpr auto UNDRAWN_SLICE = std::chrono::milliseconds(25);

struct Playback {
    Application& app;
    ReplayPlayer& player;
    const Replay& replay;
    GlRenderer& window;
    Clock::time_point started = Clock::now();
    bool drawing = false;
    bool inFrame = false;   // a recorded frame begun whose Tick only drew (a moment shown slowly)
    uint64_t frame = 0;     // the frame count when it began
    float seconds = 0.0f;   // and its recorded time
    bool ended = false;
};

EM_JS(void, PageReplayFirstFrame, (), { Module.sfFirstFrame(); });
EM_JS(void, PageReplayEnded, (bool same), { if (Module.sfReplayEnded) Module.sfReplayEnded(same); });

// The picture is drawn at the recorded screen size, whatever the page's: the canvas's drawing
// buffer is held to it (the page scales the canvas to fit, web/index.html), as the desktop gives
// the window that size.
void HoldCanvasSize() {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    if (width != Display::Width() || height != Display::Height()) {
        emscripten_set_canvas_element_size("#canvas", Display::Width(), Display::Height());
    }
}

void Tick(Playback& p) {
    if (!p.inFrame) {
        p.seconds = p.player.BeforeFrame();
        p.frame = p.app.FrameCount();
        p.inFrame = true;
    }
    p.app.Tick(p.seconds);
    if (p.app.FrameCount() != p.frame) p.inFrame = false;
}

void Frame(void* arg) {
    Playback& p = *static_cast<Playback*>(arg);
    if (p.ended) return;
    const Clock::time_point until = Clock::now() + UNDRAWN_SLICE;
    while (p.inFrame || !p.player.Done()) {
        const bool firstDrawn = !p.drawing && static_cast<int64_t>(p.app.FrameCount()) + 1 >= p.replay.battle.firstFrame;
        if (firstDrawn) {
            p.app.AddSystem(p.window);
            p.drawing = true;
        }
        if (p.drawing) HoldCanvasSize();
        Tick(p);
        if (firstDrawn) PageReplayFirstFrame();
        if (p.drawing || Clock::now() >= until) return;
    }
    p.ended = true;
    const double wall = std::chrono::duration<double>(Clock::now() - p.started).count();
    PageReplayEnded(PrintReplaySummary(p.player, p.replay, static_cast<int64_t>(p.app.FrameCount()), wall));
}

}  // namespace

void PlayReplayInBrowser(Application& app, ReplayPlayer& player, const Replay& replay, GlRenderer& window) {
    if (replay.startedBeforeFirstFrame) app.GetScene().StartPending();
    app.RemoveSystem(window);
    // Lives as long as the page: main's frame is gone once the loop starts.
    auto* playback = new Playback{app, player, replay, window};
    emscripten_set_main_loop_arg(Frame, playback, 0, true);
    __builtin_unreachable();
}
