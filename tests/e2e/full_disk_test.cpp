// The game saving onto a full disk. The game runs under a file-size limit (RLIMIT_FSIZE, set on the
// running process from outside), so every write past the limit fails with "File too large" as it
// would on a disk with no room left; nothing in the game knows it is being tested. A save that
// fails must say so naming the file, leave the game running and the last good save readable on
// the disk, and the first save once there is room again must write what the game holds.
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "core/save/bucket_entry.h"
#include "engine/base/log.h"
#include "engine/device/prefs_store.h"
#include "tests/support/driver_process.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay_submodule.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int64_t FIRST_EPOCH = 1800000000;

// Going to the background saves, with the clock's time as the offline time stamp: each call
// leaves a save that differs from the one before. The answer says whether it reached the disk.
json SaveAt(DriverProcess& game, int64_t epoch) {
    EXPECT_EQ(game.Send({{"cmd", "clock"}, {"epoch", epoch}})["ok"], true);
    const json answer = game.Send({{"cmd", "background"}});
    EXPECT_EQ(game.Send({{"cmd", "foreground"}})["ok"], true);
    return answer;
}

void LimitFileSize(DriverProcess& game, rlim_t bytes) {
    const rlimit limit{bytes, RLIM_INFINITY};
    ASSERT_EQ(prlimit(game.Pid(), RLIMIT_FSIZE, &limit, nullptr), 0) << std::strerror(errno);
}

// The time stamp in the folder's save, read as the next start of the game reads it; nothing when
// the store complained or the entry did not decode.
std::optional<int64_t> SavedStamp(const fs::path& dir, std::string& problem) {
    LogCapture log;
    const PrefsStore store(dir.string());
    for (const LogCapture::Line& line : log.Lines()) problem += line.text + "\n";
    const QVCore::BucketEntry::Decoded entry =
        QVCore::BucketEntry::Decode(store.GetString(BucketGameplaySubmodule::BUCKET_KEY));
    problem += entry.error;
    const auto stamp = entry.table.find(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP);
    if (!problem.empty() || stamp == entry.table.end() || !std::holds_alternative<int32_t>(stamp->second)) return {};
    return std::get<int32_t>(stamp->second);
}

}  // namespace

TEST(FullDisk, AFailedSaveIsNamedTheGameGoesOnAndTheNextSaveWithRoomWrites) {
    // No room at all, and room for half the file: the write fails at once or part-way through.
    struct Case { const char* what; bool half; };
    for (const Case& c : {Case{"no room", false}, Case{"room for half the file", true}}) {
        SCOPED_TRACE(c.what);
        const fs::path dir = MakeTempDir("sf-full-disk");
        const fs::path prefs = dir / PrefsStore::FILE_NAME;
        DriverProcess game({"--headless", "--drive", "--audio", "null", "--data-dir", dir.string()});
        ASSERT_EQ(game.Send({{"cmd", "step"}, {"frames", 1}})["ok"], true);
        ASSERT_EQ(SaveAt(game, FIRST_EPOCH)["ok"], true);
        std::string problem;
        ASSERT_EQ(SavedStamp(dir, problem), FIRST_EPOCH) << problem;
        const size_t fileSize = fs::file_size(prefs);

        LimitFileSize(game, c.half ? fileSize / 2 : 0);
        const size_t logged = game.Stderr().size();
        const json background = SaveAt(game, FIRST_EPOCH + 60);
        const std::string named = "could not save \"" + prefs.string() + "\": ";
        EXPECT_EQ(background["ok"], false) << "going to the background did not save";
        EXPECT_EQ(background.value("error", "").rfind("background: " + named, 0), 0u) << background;
        const std::string failure = game.Stderr().substr(logged);
        EXPECT_NE(failure.find("error: preferences: " + named), std::string::npos) << "the log names the file:\n" << failure;
        EXPECT_NE(failure.find(std::strerror(EFBIG)), std::string::npos) << "and the cause:\n" << failure;
        const json answer = game.Send({{"cmd", "save"}});
        EXPECT_EQ(answer["ok"], false) << "a save that wrote nothing is not answered as done";
        EXPECT_EQ(answer.value("error", "").rfind("save: " + named, 0), 0u) << answer;

        EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 30}})["ok"], true) << "the game plays on";
        problem.clear();
        EXPECT_EQ(SavedStamp(dir, problem), FIRST_EPOCH) << "the last good save is on the disk\n" << problem;
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp")) << "no half-written file is left behind";

        LimitFileSize(game, RLIM_INFINITY);
        ASSERT_EQ(game.Send({{"cmd", "save"}})["ok"], true) << "with room again the save goes through";
        problem.clear();
        EXPECT_EQ(SavedStamp(dir, problem), FIRST_EPOCH + 60) << "the save held back is written now\n" << problem;
        EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(game.Wait(), 0) << game.Stderr();
        fs::remove_all(dir);
    }
}

// The last save of a run failing: quit answers why, and the process ends with status 3 instead of
// 0, so that whoever ran it knows the play since the last good save is not on the disk.
TEST(FullDisk, AQuitWhoseSaveFailedSaysSoAndExitsNonZero) {
    const fs::path dir = MakeTempDir("sf-full-disk");
    DriverProcess game({"--headless", "--drive", "--audio", "null", "--data-dir", dir.string()});
    ASSERT_EQ(game.Send({{"cmd", "step"}, {"frames", 1}})["ok"], true);
    ASSERT_EQ(SaveAt(game, FIRST_EPOCH)["ok"], true);
    LimitFileSize(game, 0);
    ASSERT_EQ(game.Send({{"cmd", "clock"}, {"epoch", FIRST_EPOCH + 60}})["ok"], true);
    const json answer = game.Send({{"cmd", "quit"}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer.value("error", "").rfind("quit: could not save \"" + (dir / PrefsStore::FILE_NAME).string(), 0), 0u)
        << answer;
    EXPECT_EQ(game.Wait(), 3);
    EXPECT_NE(game.Stderr().find("strokeforge: error: the last save failed: could not save"), std::string::npos)
        << game.Stderr();
    std::string problem;
    EXPECT_EQ(SavedStamp(dir, problem), FIRST_EPOCH) << "the last good save is on the disk\n" << problem;
    fs::remove_all(dir);
}
