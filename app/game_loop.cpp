#include "app/game_loop.h"

#include <cstdio>
#include <unistd.h>

#include "app/quit_signals.h"
#include "engine/drive/driver.h"
#include "engine/drive/line_reader.h"
#include "engine/scene/application.h"

namespace {

void Answer(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void RunDriven(Application& app, float frameTime) {
    Driver driver(app);
    LineReader input(STDIN_FILENO);
    std::string line;
    while (!app.QuitRequested()) {
        if (QuitSignalled()) break;
        if (!driver.Busy()) {
            const LineReader::Result got = input.Next(line, true);
            if (got == LineReader::Result::End) break;
            if (got == LineReader::Result::NoLine) continue;
            if (auto answer = driver.Begin(line)) Answer(*answer);
            continue;
        }
        driver.BeforeFrame();
        app.Tick(frameTime);
        if (auto answer = driver.AfterFrame()) Answer(*answer);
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
