// Fuzz target: the driver's command lines over an application with only input, so that parsing
// and refusals are fuzzed fast; game_driver.cpp fuzzes the same commands against the whole game.
#include "engine/base/utc_clock.h"
#include "engine/input/input.h"
#include "tests/fuzz/drive_lines.h"

namespace {
constexpr int MAX_FRAMES_PER_COMMAND = 8;
constexpr int MAX_FRAMES = 1 << 20;   // bounded by the lines: 8 frames each
constexpr float FRAME_TIME = 1.0f / 60.0f;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input::Instance().Reset();
    UtcClock::ClearOverride();
    Scene scene;
    Application app(scene);
    InputSystem input;
    app.AddSystem(input);
    Driver driver(app);
    DriveLines(FuzzText(data, size), driver, app, FRAME_TIME, MAX_FRAMES_PER_COMMAND, MAX_FRAMES);
    app.RemoveSystem(input);
    return 0;
}
