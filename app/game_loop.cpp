#include "app/game_loop.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <unistd.h>

#include "app/autoplay/autoplay_bot.h"
#include "app/battle_checksum.h"
#include "app/quit_signals.h"
#include "app/screenshot_command.h"
#include "engine/drive/driver.h"
#include "engine/drive/line_reader.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"

namespace {

constexpr int64_t CHECKSUM_EVERY_FRAMES = 30;

// False once the driver's reader is gone (stdout closed): the session is over, as at the end of
// its input, and the game saves and quits rather than dying of SIGPIPE with the play unsaved.
bool Answer(const std::string& line) {
    const bool written = std::fputs(line.c_str(), stdout) >= 0 && std::fputc('\n', stdout) != EOF;
    if (written && std::fflush(stdout) == 0) return true;
    Log::Error("driver: cannot write the answer (", std::strerror(errno), "); the reader is gone, saving and quitting");
    return false;
}

// The game advances only while a command runs, each frame frameTime long; a renderer that draws
// takes the driver's screenshots.
void RunDriven(Application& app, float frameTime, Renderer* drawing = nullptr) {
    // The game starts (its start-up list runs and reads the save) before the first command, so
    // that a state asked before any step shows the saved progress rather than a fresh start.
    app.GetScene().StartPending();
    Driver driver(app);
    if (drawing) RegisterScreenshotCommand(*drawing);
    LineReader input(STDIN_FILENO);
    std::string line;
    while (!app.QuitRequested()) {
        if (QuitSignalled()) break;
        if (!driver.Busy()) {
            const LineReader::Result got = input.Next(line, true);
            if (got == LineReader::Result::End) break;
            if (got == LineReader::Result::NoLine) continue;
            if (auto answer = driver.Begin(line); answer && !Answer(*answer)) break;
            continue;
        }
        driver.BeforeFrame();
        app.Tick(frameTime);
        if (auto answer = driver.AfterFrame(); answer && !Answer(*answer)) break;
    }
}

}  // namespace

int RunHeadless(Application& app, const Options& options) {
    if (options.drive) {
        RunDriven(app, options.fixedDt);
    } else {
        const int64_t frames = options.frames.value_or(Options::DEFAULT_HEADLESS_FRAMES);
        for (int64_t i = 0; i < frames && !app.QuitRequested() && !QuitSignalled(); ++i) app.Tick(options.fixedDt);
    }
    app.Quit();
    return 0;
}

int RunAutoplay(Application& app, const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    AutoplayBot bot(options.seed.value_or(1), options.autoplayLevels, !options.autoplayNoUpgrades);
    const GameClock& clock = app.GetScene().Clock();
    BattleChecksum checksum;
    while (!bot.Done() && !app.QuitRequested() && !QuitSignalled()) {
        bot.BeforeFrame();
        app.Tick(options.fixedDt);
        bot.AfterFrame(clock.FrameCount());
        // A drift anywhere spreads through the battle within a second: a sample a half-second
        // catches it at a sixtieth of the cost of every frame.
        if (clock.FrameCount() % CHECKSUM_EVERY_FRAMES == 0) checksum.AddFrame(app.GetScene());
    }
    const int64_t frames = clock.FrameCount();
    nlohmann::json summary = bot.Summary(frames, static_cast<double>(frames) * options.fixedDt);
    summary["checksum"] = checksum.Hex();
    summary["wall_seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Answer(summary.dump());
    app.Quit();
    return bot.Stalled() ? 1 : 0;
}

int RunWindowed(Application& app, Renderer& renderer, const Options& options, std::chrono::steady_clock::time_point started) {
    using Clock = std::chrono::steady_clock;
    // Where the display does not hold frames back (no vsync, the offscreen driver), keep a phone's
    // pace rather than spin: a window run never needs more than 60 frames a second.
    constexpr std::chrono::microseconds MIN_FRAME(16'667);
    if (options.lockstep) {
        // A scripted session with pictures: the same frames and the same screenshots every time.
        RunDriven(app, options.fixedDt, &renderer);
        app.Quit();
        return 0;
    }
    std::optional<Driver> driver;
    if (options.drive) {
        driver.emplace(app);
        RegisterScreenshotCommand(renderer);
    }
    LineReader input(STDIN_FILENO);
    std::string line;
    const int64_t frames = options.frames.value_or(options.screenshotPath.empty() ? -1 : 1);
    Clock::time_point last = Clock::now();
    for (int64_t done = 0; (frames < 0 || done < frames) && !app.QuitRequested() && !QuitSignalled(); ++done) {
        // Take every command that has already arrived, without waiting: the window keeps going.
        while (driver && !driver->Busy()) {
            const LineReader::Result got = input.Next(line, false);
            if (got == LineReader::Result::End) app.Quit();
            if (got != LineReader::Result::Line) break;
            if (auto answer = driver->Begin(line); answer && !Answer(*answer)) {
                app.Quit();
                break;
            }
        }
        if (app.QuitRequested()) break;
        if (driver) driver->BeforeFrame();
        const Clock::time_point now = Clock::now();
        const float dt = done == 0 ? options.fixedDt : std::chrono::duration<float>(now - last).count();
        last = now;
        app.Tick(dt);
        if (const auto spent = Clock::now() - now; spent < MIN_FRAME) std::this_thread::sleep_for(MIN_FRAME - spent);
        if (done == 0) {
            Log::Info("first frame presented ", std::chrono::duration<double, std::milli>(Clock::now() - started).count(),
                      " ms after start");
        }
        if (driver) {
            if (auto answer = driver->AfterFrame(); answer && !Answer(*answer)) app.Quit();
        }
    }
    int status = 0;
    if (!options.screenshotPath.empty()) {
        if (const std::string problem = renderer.SaveScreenshot(options.screenshotPath); !problem.empty()) {
            std::fprintf(stderr, "strokeforge: error: --screenshot: %s\n", problem.c_str());
            status = 1;
        } else {
            Log::Info("screenshot of frame ", app.FrameCount(), " written to ", options.screenshotPath);
        }
    }
    app.Quit();
    return status;
}
