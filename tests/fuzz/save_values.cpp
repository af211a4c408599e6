// Fuzz target: the game's use of saved values. The input is the prefs.json a start finds; the game
// starts on it as it does headless and plays 120 frames, so every value the buckets decode reaches
// the managers, the level and the screens that read it.
#include "engine/scene/application.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/whole_game.h"

namespace {
constexpr int FRAMES = 120;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WholeGame game(FuzzText(data, size));
    for (int frame = 0; frame < FRAMES && !game.App().QuitRequested(); ++frame) game.App().Tick(WholeGame::FRAME_TIME);
    return 0;
}
