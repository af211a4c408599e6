// The game killed with SIGKILL at random moments while it saves in a loop, round after round in
// one data folder. Two kinds of saved state change as it runs:
// - each pass of the loop moves the driver's clock a second on and goes to the background, which
//   saves a new offline time stamp, so nearly every save writes the file anew;
// - before each round the folder gets that round's audio and haptics switches in the uncompressed
//   form an earlier version wrote, so the game's first save of the round rewrites both buckets.
// After every kill the preferences must load without a single error, hold the round's switches
// (from the game's new entries or the earlier ones), and hold a time stamp no older than the one
// found after the previous kill: what was saved is never lost.
// SF_KILLS sets the number of rounds (default 20; scripts/kill-test runs 1,000), SF_KILL_SEED the seed.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/save/bucket_entry.h"
#include "core/save/framework_buckets.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/device/prefs_store.h"
#include "tests/support/driver_process.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay_submodule.h"

namespace fs = std::filesystem;
using nlohmann::json;
using QVCore::BucketAudio;
using QVCore::BucketHapticManager;

namespace {

constexpr int SAVE_LOOPS = 100;
constexpr int64_t FIRST_EPOCH = 1800000000;

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

struct Switches {
    int music = 1;
    int sfx = 1;
    int haptics = 1;
};

std::vector<std::string> GameArgs(const fs::path& dir) {
    return {"--headless", "--drive", "--audio", "null", "--data-dir", dir.string()};
}

// One pass of the save loop. The step comes first: the managers that keep the time stamp start
// on the first frame.
std::vector<json> SavePass(int64_t epoch) {
    return {json{{"cmd", "step"}, {"frames", 1}}, json{{"cmd", "clock"}, {"epoch", epoch}}, json{{"cmd", "background"}},
            json{{"cmd", "foreground"}}, json{{"cmd", "save"}}};
}

std::string SaveLoop(int64_t firstEpoch) {
    std::string commands;
    for (int i = 0; i < SAVE_LOOPS; ++i) {
        for (const json& command : SavePass(firstEpoch + i)) commands += command.dump() + "\n";
    }
    return commands;
}

// How long a start and the first pass of the loop take on this machine, in microseconds: a
// sanitizer build or a busy machine is many times slower, and the kills must spread over the same
// span wherever they run.
int StartAndFirstPassUs(const fs::path& dir) {
    const auto started = std::chrono::steady_clock::now();
    DriverProcess game(GameArgs(dir));
    for (const json& command : SavePass(FIRST_EPOCH - 1)) game.Send(command);
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
}

// A bucket's table; an absent entry is an empty table, as the game reads it.
std::optional<QVCore::SaveTable> ReadBucket(const PrefsStore& store, const char* bucket, std::string& problem) {
    if (!store.HasKey(bucket)) return QVCore::SaveTable{};
    QVCore::BucketEntry::Decoded entry = QVCore::BucketEntry::Decode(store.GetString(bucket));
    if (!entry.error.empty()) {
        problem = std::string("bucket ") + bucket + ": " + entry.error;
        return std::nullopt;
    }
    return std::move(entry.table);
}

// What the folder holds after a kill; an empty problem means a good save.
struct Found {
    std::string problem;
    bool gameWroteSwitches = false;   // the switches are in the game's own (compressed) entry
    int32_t stamp = 0;
};

Found Check(const PrefsStore& store, const LogCapture& log, const Switches& expected, int32_t lastStamp) {
    Found found;
    for (const LogCapture::Line& line : log.Lines()) {
        if (line.level == LogLevel::Error) return {"the store complained: " + line.text};
    }
    const auto holds = [&](const QVCore::SaveTable& table, const char* key, int want) {
        const auto value = table.find(key);
        if (value == table.end() || value->second != QVCore::SaveValue(want)) found.problem = std::string("lost ") + key;
    };
    if (const auto audio = ReadBucket(store, BucketAudio::BUCKET_KEY, found.problem)) {
        holds(*audio, BucketAudio::MUSIC_ENABLED, expected.music);
        holds(*audio, BucketAudio::SFX_ENABLED, expected.sfx);
        found.gameWroteSwitches = QVCore::BucketEntry::Decode(store.GetString(BucketAudio::BUCKET_KEY)).compressed;
    }
    if (const auto haptics = ReadBucket(store, BucketHapticManager::BUCKET_KEY, found.problem)) {
        holds(*haptics, BucketHapticManager::HAPTIC_ENABLED, expected.haptics);
    }
    if (const auto gameplay = ReadBucket(store, BucketGameplaySubmodule::BUCKET_KEY, found.problem)) {
        const auto stamp = gameplay->find(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP);
        const int32_t* value = stamp == gameplay->end() ? nullptr : std::get_if<int32_t>(&stamp->second);
        found.stamp = value ? *value : 0;
        if (found.stamp < lastStamp) {
            found.problem = "the time stamp went back from " + std::to_string(lastStamp) + " to " + std::to_string(found.stamp);
        }
    }
    return found;
}

void PutEarlierEntries(PrefsStore& store, const Switches& s) {
    store.SetString(BucketAudio::BUCKET_KEY,
                    json{{BucketAudio::MUSIC_ENABLED, s.music}, {BucketAudio::SFX_ENABLED, s.sfx}}.dump());
    store.SetString(BucketHapticManager::BUCKET_KEY, json{{BucketHapticManager::HAPTIC_ENABLED, s.haptics}}.dump());
}

}  // namespace

TEST(KillWhileSaving, EveryKillLeavesAReadableSaveWithTheLastStateOrTheOneBefore) {
    const int rounds = EnvInt("SF_KILLS", 20);
    SystemRandom random(static_cast<uint64_t>(EnvInt("SF_KILL_SEED", 16)));
    const fs::path dir = MakeTempDir("sf-kill");

    Switches current;
    {
        PrefsStore store(dir.string());
        PutEarlierEntries(store, current);
        ASSERT_TRUE(store.Flush());
    }
    // Twice the time to the first pass: about half of the kills come after its saves.
    const int maxDelayUs = StartAndFirstPassUs(dir) * 2;
    int survived = 0;
    int unreadable = 0;
    int gameWroteSwitches = 0;
    int stampMovedOn = 0;
    int32_t lastStamp = 0;
    for (int round = 0; round < rounds; ++round) {
        {
            DriverProcess game(GameArgs(dir));
            game.Write(SaveLoop(FIRST_EPOCH + static_cast<int64_t>(round) * SAVE_LOOPS));
            usleep(static_cast<useconds_t>(random.Next(maxDelayUs)));
            game.Kill(SIGKILL);
            EXPECT_EQ(game.Wait(), -1) << "round " << round << ": the game stopped by itself\n" << game.Stderr();
        }
        LogCapture log;
        PrefsStore store(dir.string());
        const Found found = Check(store, log, current, lastStamp);
        if (found.problem.empty()) {
            ++survived;
            gameWroteSwitches += found.gameWroteSwitches ? 1 : 0;
            stampMovedOn += found.stamp > lastStamp ? 1 : 0;
            lastStamp = found.stamp;
        } else {
            ++unreadable;
            ADD_FAILURE() << "round " << round << ": " << found.problem;
        }
        // The next round's switches, for the next game to rewrite.
        const int bits = random.Next(8);
        current = {bits & 1, (bits >> 1) & 1, (bits >> 2) & 1};
        PutEarlierEntries(store, current);
        ASSERT_TRUE(store.Flush());
    }
    std::printf("kills: %d (at 0 to %d ms), survived with a readable save: %d, unreadable or lost: %d; the game's "
                "rewritten switches were on the disk after %d kills, a newer time stamp after %d\n",
                rounds, maxDelayUs / 1000, survived, unreadable, gameWroteSwitches, stampMovedOn);
    EXPECT_EQ(unreadable, 0);
    EXPECT_GT(gameWroteSwitches, 0) << "no kill came after a save: the delays are too short to test anything";
    EXPECT_GT(stampMovedOn, 0) << "no kill came after a save in the loop";
    fs::remove_all(dir);
}
