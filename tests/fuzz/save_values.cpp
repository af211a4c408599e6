// Fuzz target: the game's use of saved values. The input is the prefs.json a start finds; the game
// starts on it as it does headless and plays 120 frames, so every value the buckets decode reaches
// the managers, the level and the screens that read it. Whatever was saved, the game then stands
// somewhere it could have got to by playing: a level and a stage of 0 or more, upgrade levels of 0
// or more.
#include <nlohmann/json.hpp>

#include "engine/drive/driver.h"
#include "engine/scene/application.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/whole_game.h"

namespace {

constexpr int FRAMES = 120;

void CheckWhereTheGameStands(const nlohmann::json& state) {
    if (!state.value("ok", false)) FuzzFail("the state was refused: " + state.dump());
    for (const char* field : {"level", "stage"}) {
        if (!state[field].is_number_integer() || state[field].get<int64_t>() < 0) {
            FuzzFail(std::string("a ") + field + " the game cannot reach: " + state[field].dump());
        }
    }
    for (const auto& [key, upgrade] : state["upgrades"].items()) {
        if (!upgrade["level"].is_number_integer() || upgrade["level"].get<int64_t>() < 0) {
            FuzzFail("upgrade " + key + " at a level the game cannot reach: " + upgrade["level"].dump());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WholeGame game(FuzzText(data, size));
    for (int frame = 0; frame < FRAMES && !game.App().QuitRequested(); ++frame) game.App().Tick(WholeGame::FRAME_TIME);
    Driver driver(game.App());
    if (const auto answer = driver.Begin(R"({"cmd":"state"})")) CheckWhereTheGameStands(nlohmann::json::parse(*answer));
    return 0;
}
