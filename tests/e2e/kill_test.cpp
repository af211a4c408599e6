// The game killed with SIGKILL at random moments while it saves in a loop, round after round in
// one data folder. Before each round the folder gets that round's audio and haptics switches in
// the uncompressed form an earlier version wrote, so the game's first save of the round rewrites
// both buckets; the kill lands before, during or after that write. After every kill the
// preferences must load without a single error and hold the round's switches, either in the
// game's new entries (its last save) or in the earlier ones (the state before it).
// SF_KILLS sets the number of rounds (default 20; scripts/kill-test runs 1,000), SF_KILL_SEED the seed.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

namespace fs = std::filesystem;
using nlohmann::json;
using QVCore::BucketAudio;
using QVCore::BucketHapticManager;

namespace {

constexpr int SAVE_LOOPS = 100;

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

// How long a start and its first save take on this machine, in microseconds: a sanitizer build or a
// busy machine is many times slower, and the kills must spread over the same span wherever they run.
int StartAndSaveUs(const fs::path& dir) {
    const auto started = std::chrono::steady_clock::now();
    DriverProcess game(GameArgs(dir));
    game.Send({{"cmd", "save"}});
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
}

std::string SaveLoop() {
    std::string commands;
    for (int i = 0; i < SAVE_LOOPS; ++i) {
        for (const json& command : {json{{"cmd", "save"}}, json{{"cmd", "background"}}, json{{"cmd", "foreground"}},
                                    json{{"cmd", "step"}, {"frames", 1}}}) {
            commands += command.dump() + "\n";
        }
    }
    return commands;
}

// What the folder holds after a kill; an empty problem means a good save.
struct Found {
    std::string problem;
    bool gameWrote = false;   // the entries are the game's own (compressed), not the earlier ones
};

Found Check(PrefsStore& store, const LogCapture& log, const Switches& expected) {
    Found found;
    for (const LogCapture::Line& line : log.Lines()) {
        if (line.level == LogLevel::Error) return {"the store complained: " + line.text};
    }
    const auto read = [&](const char* bucket, const char* key, int want) -> std::string {
        const QVCore::BucketEntry::Decoded entry = QVCore::BucketEntry::Decode(store.GetString(bucket));
        if (!entry.error.empty()) return std::string("bucket ") + bucket + ": " + entry.error;
        const auto value = entry.table.find(key);
        if (value == entry.table.end() || value->second != QVCore::SaveValue(want)) {
            return std::string("bucket ") + bucket + " lost " + key;
        }
        found.gameWrote = entry.compressed;
        return "";
    };
    found.problem = read(BucketAudio::BUCKET_KEY, BucketAudio::MUSIC_ENABLED, expected.music);
    if (found.problem.empty()) found.problem = read(BucketAudio::BUCKET_KEY, BucketAudio::SFX_ENABLED, expected.sfx);
    if (found.problem.empty()) {
        found.problem = read(BucketHapticManager::BUCKET_KEY, BucketHapticManager::HAPTIC_ENABLED, expected.haptics);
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
    const std::string loop = SaveLoop();

    Switches current;
    {
        PrefsStore store(dir.string());
        PutEarlierEntries(store, current);
        ASSERT_TRUE(store.Flush());
    }
    // Half again the time to the first save: about a third of the kills come after it is written.
    const int maxDelayUs = StartAndSaveUs(dir) * 3 / 2;
    int survived = 0;
    int unreadable = 0;
    int gameWrote = 0;
    for (int round = 0; round < rounds; ++round) {
        {
            DriverProcess game(GameArgs(dir));
            game.Write(loop);
            usleep(static_cast<useconds_t>(random.Next(maxDelayUs)));
            game.Kill(SIGKILL);
            EXPECT_EQ(game.Wait(), -1) << "round " << round << ": the game stopped by itself\n" << game.Stderr();
        }
        LogCapture log;
        PrefsStore store(dir.string());
        const Found found = Check(store, log, current);
        if (found.problem.empty()) {
            ++survived;
            gameWrote += found.gameWrote ? 1 : 0;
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
    std::printf("kills: %d (at 0 to %d ms), survived with a readable save: %d, unreadable: %d; the game's own save "
                "was on the disk after %d of them, the one before it after %d\n",
                rounds, maxDelayUs / 1000, survived, unreadable, gameWrote, survived - gameWrote);
    EXPECT_EQ(unreadable, 0);
    EXPECT_GT(gameWrote, 0) << "no kill came after a save: the delays are too short to test anything";
    fs::remove_all(dir);
}
