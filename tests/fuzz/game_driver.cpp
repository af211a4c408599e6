// Fuzz target: the driver's commands against the whole game as it starts headless (tests/fuzz/
// whole_game.h): presses, strokes, the pointer, keys, going to the background and back with the
// offline pay-out, the clock, saves and quitting. A command may step up to two seconds, and an
// input plays at most ten, so each run stays short.
#include "engine/input/input.h"
#include "tests/fuzz/drive_lines.h"
#include "tests/fuzz/whole_game.h"

namespace {
constexpr int MAX_FRAMES_PER_COMMAND = 120;
constexpr int MAX_FRAMES = 600;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WholeGame game;
    game.App().GetScene().StartPending();   // as the --drive loop starts the game
    Driver driver(game.App());
    DriveLines(FuzzText(data, size), driver, game.App(), WholeGame::FRAME_TIME, MAX_FRAMES_PER_COMMAND, MAX_FRAMES);
    return 0;
}
