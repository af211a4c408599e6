#include "app/web/browser_loop.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <string>

#include <emscripten.h>

#include "app/screenshot_command.h"
#include "engine/base/log.h"
#include "engine/drive/driver.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"

namespace {

using Clock = std::chrono::steady_clock;

// A frame that took longer than this (a tab in the background, a debugger) counts as this long,
// so the game does not leap ahead when the page comes back.
constexpr float LONGEST_FRAME = 0.1f;
// Frame times go on a grid of 1/240 s: a display's frames come a whole number of its refreshes
// apart, give or take a millisecond, and on the grid those times repeat, so the frame times of a
// kept battle pack into a few runs and its link stays short.
constexpr float FRAME_GRID = 240.0f;

struct BrowserLoop {
    Application& app;
    Renderer& renderer;
    Options options;
    Clock::time_point started;
    Driver driver;
    std::deque<std::string> commands;
    Clock::time_point last;
    int64_t frames = 0;
};

BrowserLoop* s_loop = nullptr;

// The page's side (web/shell.js): where answers go, and the notices of the loop's progress.
EM_JS(void, PageAnswer, (const char* line), { Module.sfAnswer(UTF8ToString(line)); });
EM_JS(void, PageReady, (), { Module.sfReady(); });
EM_JS(void, PageFirstFrame, (), { Module.sfFirstFrame(); });

void Answer(const std::string& line) { PageAnswer(line.c_str()); }

// Commands are taken while the driver is idle, so a command that spans frames holds the next back.
void TakeCommands(BrowserLoop& loop) {
    while (!loop.driver.Busy() && !loop.commands.empty()) {
        const std::string line = std::move(loop.commands.front());
        loop.commands.pop_front();
        if (auto answer = loop.driver.Begin(line)) Answer(*answer);
    }
}

void Tick(BrowserLoop& loop, float dt) {
    loop.driver.BeforeFrame();
    loop.app.Tick(dt);
    if (auto answer = loop.driver.AfterFrame()) Answer(*answer);
    if (loop.frames++ == 0) {
        Log::Info("first frame presented ", std::chrono::duration<double, std::milli>(Clock::now() - loop.started).count(),
                  " ms after start");
        PageFirstFrame();
    }
}

void Frame(void* arg) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(arg);
    TakeCommands(loop);
    const Clock::time_point now = Clock::now();
    if (loop.options.lockstep) {
        if (loop.driver.Busy()) Tick(loop, loop.options.fixedDt);
    } else {
        const float measured = std::chrono::duration<float>(now - loop.last).count();
        const float onGrid = std::max(1.0f, std::round(measured * FRAME_GRID)) / FRAME_GRID;
        Tick(loop, loop.frames == 0 ? loop.options.fixedDt : std::min(onGrid, LONGEST_FRAME));
    }
    loop.last = now;
}

}  // namespace

void RunInBrowser(Application& app, Renderer& renderer, const Options& options, Clock::time_point started) {
    // Lives as long as the page: main's frame is gone once the loop starts.
    s_loop = new BrowserLoop{app, renderer, options, started, Driver(app), {}, Clock::now()};
    RegisterScreenshotCommand(renderer);
    PageReady();
    // 0 frames a second: one frame per animation frame of the page, at the display's pace.
    emscripten_set_main_loop_arg(Frame, s_loop, 0, true);
    __builtin_unreachable();
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void sf_drive(const char* line) {
    if (s_loop) s_loop->commands.emplace_back(line);
}

EMSCRIPTEN_KEEPALIVE void sf_background(int hidden) {
    if (s_loop) s_loop->app.SetInBackground(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void sf_back() { Input::Instance().QueueBackKey(); }

}  // extern "C"
