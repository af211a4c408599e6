#include <csignal>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/driver_process.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<std::string> Args(const std::string& dir) { return {"--headless", "--drive", "--data-dir", dir}; }

bool Parses(const fs::path& file) {
    std::ifstream in(file);
    return !json::parse(in, nullptr, false).is_discarded();
}

}  // namespace

TEST(SaveOnLifecycle, EveryWayOfSavingWritesThePreferencesFile) {
    struct Case { const char* what; std::vector<json> commands; bool kill; bool closeInput; int signal; };
    const Case cases[] = {
        {"save command", {{{"cmd", "save"}}}, true, false, 0},
        {"going to the background", {{{"cmd", "background"}}}, true, false, 0},
        {"quit command", {{{"cmd", "quit"}}}, false, false, 0},
        {"end of the driver's input", {}, false, true, 0},
        {"SIGTERM", {{{"cmd", "step"}, {"frames", 1}}}, false, false, SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = MakeTempDir("sf-save");
        DriverProcess game(Args(dir));
        for (const json& command : c.commands) EXPECT_EQ(game.Send(command)["ok"], true);
        if (c.kill) {
            // Written by the command itself, not by the way out: a kill skips every tear-down.
            game.Kill(SIGKILL);
            game.Wait();
        } else {
            if (c.closeInput) game.CloseInput();
            if (c.signal) game.Kill(c.signal);
            EXPECT_EQ(game.Wait(), 0) << game.Stderr();
        }
        EXPECT_TRUE(fs::exists(fs::path(dir) / "prefs.json"));
        EXPECT_TRUE(Parses(fs::path(dir) / "prefs.json"));
    }
}

TEST(SaveOnLifecycle, AKillWithoutASaveLeavesNoFile) {
    const std::string dir = MakeTempDir("sf-nosave");
    DriverProcess game(Args(dir));
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 5}})["ok"], true);
    game.Kill(SIGKILL);
    game.Wait();
    EXPECT_FALSE(fs::exists(fs::path(dir) / "prefs.json")) << "nothing reaches the disk before a save";
}

TEST(SaveOnLifecycle, ACorruptPreferencesFileIsMovedAsideAndTheGameRuns) {
    const fs::path dir = MakeTempDir("sf-corrupt");
    std::ofstream(dir / "prefs.json") << "{\"BUCKET_GAMEPLAY\":";
    std::ofstream(dir / "prefs.json.bak") << R"({"kept":{"i":5}})";
    DriverProcess game(Args(dir.string()));
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 2}})["frame"], 2);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_NE(game.Stderr().find("error"), std::string::npos);
    EXPECT_NE(game.Stderr().find((dir / "prefs.json").string() + "\" is corrupt"), std::string::npos) << game.Stderr();

    int movedAside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) ++movedAside;
    }
    EXPECT_EQ(movedAside, 1);
    std::ifstream in(dir / "prefs.json");
    EXPECT_EQ(json::parse(in)["kept"]["i"], 5) << "the last good copy became the preferences again";
}
