/*
 * Checks what the game writes to its preferences file and what it makes of that file on the next
 * start. The tests plant files or an earlier save in a temporary directory, run the game there as
 * a child process, end it in different ways and then look at the files, the log or a second run.
 * prefs.json holds the progress, and prefs.json.bak is the last good copy, played when the first
 * is missing or cannot be read. Where two runs share a directory, the first must have ended before
 * the second starts.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/save/bucket_entry.h"
#include "tests/support/driver_process.h"
#include "tests/support/played_game.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// No seed is given, as the tests that use these arguments look at files and the log and not at how
// a battle goes.
std::vector<std::string> Args(const std::string& dir) { return {"--headless", "--drive", "--data-dir", dir}; }

// With exceptions turned off, broken or empty text gives a discarded value, so a missing or
// half-written file counts as not parsing.
bool Parses(const fs::path& file) {
    std::ifstream in(file);
    return !json::parse(in, nullptr, false).is_discarded();
}

}  // namespace

TEST(SaveOnLifecycle, EveryWayOfSavingWritesThePreferencesFile) {
    // At most one of kill, closeInput and signal is set in a case. The quit case sets none,
    // because its command already ends the process.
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
            // A killed process has no clean exit status to check; the wait makes sure that it is
            // gone before its files are read.
            game.Wait();
        } else {
            if (c.closeInput) game.CloseInput();
            // The step answered before this shows that the game was up and running when the signal
            // arrived.
            if (c.signal) game.Kill(c.signal);
            // Exit status 0 shows that the game left by its own way out, also after SIGTERM, whose
            // default action would have ended it by signal.
            EXPECT_EQ(game.Wait(), 0) << game.Stderr();
        }
        EXPECT_TRUE(fs::exists(fs::path(dir) / "prefs.json"));
        // Existing is not enough: a file cut off in the middle of a write would exist too.
        EXPECT_TRUE(Parses(fs::path(dir) / "prefs.json"));
    }
}

// A driver that stops reading the answers is the end of the session, not a SIGPIPE: the game
// saves what was bought and quits cleanly.
TEST(SaveOnLifecycle, ALostReaderIsTheEndOfInputAndThePurchaseIsSaved) {
    const std::string dir = MakeTempDir("sf-lost-reader");
    // Coins are saved as text, and this many pay for the upgrade bought below.
    WriteEarlierSave(dir, {{"simple_bank_money", "100000"}}, json::object());
    {
        PlayedGame game(dir);
        game.Step(5);
        ASSERT_TRUE(game.Press("UpgradePanelOpen"));
        game.Step(40);
        ASSERT_TRUE(game.Press("power"));
        ASSERT_EQ(game.Step(2)["upgrades"]["power"]["level"], 1);
        // The output is closed first, so that the answer to the next command has no reader. The
        // command goes out through Write because Send hands back an answer, and none can arrive.
        game.Process().CloseOutput();
        game.Process().Write("{\"cmd\":\"state\"}\n");
        EXPECT_EQ(game.Process().Wait(), 0) << "ended by a signal?\n" << game.Process().Stderr();
        EXPECT_NE(game.Process().Stderr().find("the reader is gone, saving and quitting"), std::string::npos)
            << game.Process().Stderr();
    }
    PlayedGame again(dir);
    // No save command was sent in the first run, so finding the upgrade here shows that it was
    // saved on the way out.
    EXPECT_EQ(again.Step(1)["upgrades"]["power"]["level"], 1);
    again.Quit();
}

// The counterpart of the kill cases above: without a save command or a move to the background a
// killed game leaves no file, so the file found there came from the command.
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
    // The text breaks off after the colon and cannot be parsed. Each temporary stream closes at
    // the end of its statement, so both files are complete before the game starts.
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
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test; whatever follows the prefix is left open.
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) ++movedAside;
    }
    EXPECT_EQ(movedAside, 1);
    // The 5 was only in the backup, so finding it here shows where the new file's contents came
    // from.
    std::ifstream in(dir / "prefs.json");
    EXPECT_EQ(json::parse(in)["kept"]["i"], 5) << "the last good copy became the preferences again";
}

// Whatever stands in place of prefs.json, the game starts without hanging or running out of
// memory, plays the newest progress there is (the file's readable keys, else the last good copy),
// says why in the log, and two saves later the progress is in both files.
TEST(SaveOnLifecycle, TheNewestReadableProgressIsPlayedWhateverStandsInPlaceOfTheFile) {
    // Builds the text of a preferences file. The bucket's "s" value is itself a JSON document kept
    // as text, hence the inner dump; extra adds top-level keys beside the bucket.
    const auto save = [](int level, const char* coins, const json& extra = json::object()) {
        json prefs = {{"BUCKET_GAMEPLAYSUBMODULE",
                       {{"s", json{{"progress_manager_level", level}, {"simple_bank_money", coins}}.dump()}}}};
        prefs.update(extra);
        return prefs.dump();
    };
    // make receives the path of prefs.json and puts something there or nothing at all; level and
    // coins are what the game must then show.
    struct Case { const char* what; std::function<void(const fs::path&)> make; int level; int64_t coins; const char* logged; };
    // The backup always holds level 3 and 777 coins, while the file with one bad key holds level 4
    // and 1234, so the numbers tell which of the two was played.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, 3, 777, "is missing"},
        {"a dangling link", [](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone", f); }, 3, 777, "is missing"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, 3, 777, "not a regular file"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, 3, 777, "a FIFO"},
        {"one bad key", [&save](const fs::path& f) { std::ofstream(f) << save(4, "1234", {{"k", {{"i", "12"}}}}); }, 4, 1234,
         "left out a damaged key: the \"i\" value of \"k\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = MakeTempDir("sf-in-place");
        // Nothing may stand at the path yet, since making a link or a FIFO fails on a name already
        // taken.
        c.make(dir / "prefs.json");
        std::ofstream(dir / "prefs.json.bak") << save(3, "777");
        {
            PlayedGame game(dir.string());
            const json state = game.Step(2);
            EXPECT_EQ(state["level"], c.level);
            EXPECT_EQ(state["coins"], c.coins);
            for (int n = 0; n < 2; ++n) EXPECT_EQ(game.Process().Send({{"cmd", "save"}})["ok"], true);
            game.Quit();
            EXPECT_NE(game.Process().Stderr().find(c.logged), std::string::npos) << game.Process().Stderr();
        }
        for (const char* name : {"prefs.json", "prefs.json.bak"}) {
            std::ifstream in(dir / name);
            const json prefs = json::parse(in, nullptr, false);
            // Stops here when the key is absent, because indexing a const json with a missing key
            // is undefined behaviour.
            ASSERT_TRUE(prefs.contains("BUCKET_GAMEPLAYSUBMODULE")) << name;
            const QVCore::BucketEntry::Decoded bucket =
                QVCore::BucketEntry::Decode(prefs["BUCKET_GAMEPLAYSUBMODULE"]["s"].get<std::string>());
            EXPECT_EQ(bucket.table.count("progress_manager_level"), 1u) << name << " lost the progress";
            // The amount is compared as text, the form in which coins are saved: 777 must be found
            // as "777".
            EXPECT_EQ(bucket.table.at("simple_bank_money"), QVCore::SaveValue(std::to_string(c.coins))) << name;
        }
        PlayedGame again(dir.string());
        EXPECT_EQ(again.Step(1)["coins"], c.coins) << "and the next start finds it";
        again.Quit();
        // A link is removed itself and not followed, so /dev/zero is left alone.
        fs::remove_all(dir);
    }
}

// What a player builds up in a run is there after quitting and starting again: the level and the
// stage reached (the game resumes at that stage), the coins, the upgrades bought, the tutorial flags
// and the settings switches.
TEST(SaveOnLifecycle, QuittingAndStartingAgainKeepsTheRunsProgress) {
    // Fields of the reported state that must be equal before quitting and after the restart.
    const char* KEPT[] = {"level", "stage", "coins", "upgrades", "tutorial", "switches", "enemy_bonus", "failed_in_a_row"};
    const std::string dir = MakeTempDir("sf-save");
    WriteEarlierSave(dir, {{"simple_bank_money", "100000"}}, json::object());
    // Declared outside the block because the first game has to end before the second one starts.
    json before;
    {
        PlayedGame game(dir);
        game.Step(5);
        ASSERT_TRUE(game.Press("UpgradePanelOpen"));
        // The frames between presses give a panel time to open or close before the next control is
        // pressed.
        game.Step(40);
        for (const char* upgrade : {"army_size", "power"}) {
            EXPECT_TRUE(game.Press(upgrade)) << upgrade;
            game.Step(2);
        }
        ASSERT_TRUE(game.Press("UpgradePanelClose"));
        game.Step(40);
        ASSERT_TRUE(game.Press("SettingsButton"));
        game.Step(30);
        EXPECT_TRUE(game.Press("SoundToggle"));   // the haptics row shows only where the device has haptics
        game.Step(2);
        ASSERT_TRUE(game.Press("SettingsClose"));
        json state = game.Step(30);
        // Plays in rounds of 20 frames until stage 1 is active, for at most 3600 frames; the
        // assertion below catches a run that never got there.
        for (int frames = 0; frames < 60 * 60 && state["active_stage"] != 1; frames += 20) {
            game.ArmWaitingSoldiers();
            state = game.Step(20);
        }
        ASSERT_EQ(state["active_stage"], 1) << "the first stage was not cleared: " << state.dump();
        // No step follows before Quit, so this is the progress that the second run must find.
        before = state;
        game.Quit();
    }
    // Without these checks, presses that changed nothing would leave both runs at their defaults,
    // and the comparison below would pass without proving anything.
    EXPECT_EQ(before["upgrades"]["army_size"]["level"], 1);
    EXPECT_EQ(before["upgrades"]["power"]["level"], 1);
    EXPECT_EQ(before["switches"]["sfx"], false);
    EXPECT_EQ(before["tutorial"]["ftue_finished"], true);

    PlayedGame game(dir);
    const json after = game.Step(5);
    for (const char* field : KEPT) EXPECT_EQ(after[field], before[field]) << field;
    EXPECT_EQ(after["active_stage"], 1) << "the game resumes at the saved stage";
    // Stage 1 stands at z 30 and the camera 9 before it: 30 - 9 = 21.
    EXPECT_EQ(after["camera"], json::array({0.0, 11.0, 21.0})) << "with the camera at it";
    const std::vector<json> line = Soldiers(after, PlayedGame::FRIENDLY, 1);
    EXPECT_EQ(static_cast<double>(line.size()), after["upgrades"]["army_size"]["value"].get<double>());
    // Weapons are not carried over: the resumed line waits for new strokes.
    for (const json& soldier : line) EXPECT_EQ(soldier["has_weapon"], false);
    game.Quit();
}

// Saved values the game itself never writes, in a real run: each reads as its default or the
// nearest value the game can write, the log names it, and the game plays on (the level counter
// and an upgrade level at the top of an int were undefined behaviour when shown plus one).
TEST(SaveOnLifecycle, DamagedSavedValuesReadAsTheNearestValidOneAndAreLogged) {
    constexpr int64_t INT_TOP = 2147483647;
    // field names a key of the state, except that "army" and "power" stand for the levels of those
    // two upgrades. A null logged means that the log must show no error.
    struct Case { const char* what; json saved; const char* field; json expected; const char* logged; };
    // A number past its range reads as the nearest end, so army 9 gives the cap of 8 and -2 gives
    // 0. A value of the wrong kind, such as text for a level or a fraction for coins, reads as 0.
    const Case cases[] = {
        {"army past its cap", {{"upgrade_manager_upgradearmy_size", 9}}, "army", 8, "\"army_size\""},
        {"army far past its cap", {{"upgrade_manager_upgradearmy_size", 10000}}, "army", 8, "\"army_size\""},
        {"army near the top of an int", {{"upgrade_manager_upgradearmy_size", 2147483600}}, "army", 8, "\"army_size\""},
        {"army below 0", {{"upgrade_manager_upgradearmy_size", -2}}, "army", 0, "\"army_size\""},
        {"power at the top of an int", {{"upgrade_manager_upgradepower", INT_TOP}}, "power", 1'000'000, "\"power\""},
        {"level at the top of an int", {{"progress_manager_level", INT_TOP}}, "level", 100'000'000, "progress_manager_level"},
        {"level below 0", {{"progress_manager_level", -1}}, "level", 0, "progress_manager_level"},
        {"level as a float past 32 bits", {{"progress_manager_level", 1e10}}, "level", 0, "progress_manager_level"},
        {"level as text", {{"progress_manager_level", "4"}}, "level", 0, "progress_manager_level"},
        {"stage below 0", {{"progress_manager_stage", -1}}, "active_stage", 0, "progress_manager_stage"},
        {"coins as a fraction", {{"simple_bank_money", 1000.5}}, "coins", 0, "simple_bank_money"},
        {"coins as text that is no number", {{"simple_bank_money", "12a"}}, "coins", 0, "simple_bank_money"},
        {"the largest coins stay exact", {{"simple_bank_money", "9223372036854775807"}}, "coins", INT64_MAX, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = MakeTempDir("sf-damaged");
        WriteEarlierSave(dir, c.saved, json::object());
        PlayedGame game(dir);
        const json state = game.Step(120);
        const std::string field = c.field;
        // The branches all yield references into state, so nothing is copied, and at() throws on a
        // missing key.
        const json& found = field == "army"    ? state.at("upgrades").at("army_size").at("level")
                            : field == "power" ? state.at("upgrades").at("power").at("level")
                                               : state.at(field);
        EXPECT_EQ(found, c.expected) << state.dump();
        if (field == "army") {
            const double value = state.at("upgrades").at("army_size").at("value").get<double>();
            // The corrected level must also be the one played by: the soldiers standing on stage 0
            // have to match the upgrade's value.
            EXPECT_EQ(static_cast<double>(Soldiers(state, PlayedGame::FRIENDLY, 0).size()), value) << "that many soldiers";
        }
        game.Quit();
        // Read after Quit, so that messages written on the way out are included.
        const std::string& log = game.Process().Stderr();
        if (c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << "the log names the value:\n" << log;
        } else {
            // The largest coin count is a valid value, so it must come through without any
            // complaint.
            EXPECT_EQ(log.find("error"), std::string::npos) << log;
        }
    }
}
