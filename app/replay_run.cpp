/*
 * Plays one replay from start to end and reports whether the battle came out as recorded.
 * LoadReplay reads and decodes the file, MakeThrowawayDataDir makes a folder with the replay's
 * saved values, and RunReplay ticks the application with the times the player gives. The player
 * must be playing the same replay that is passed beside it, as the summary compares the two. The
 * summary is one line of JSON on stdout, errors are printed to stderr, and the status is 0 only
 * when the battle matched and any clip was finished.
 */
#include "app/replay_run.h"

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <stdlib.h>   // mkdtemp

#include <nlohmann/json.hpp>

#include "app/quit_signals.h"
#include "app/replay/replay_format.h"
#include "app/replay/replay_player.h"
#include "engine/device/prefs_store.h"
#include "engine/device/safe_file.h"
#include "engine/render/apng_writer.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/image_shrink.h"
#include "engine/scene/application.h"

namespace {

constexpr int CLIP_EVERY = 5;   // frames: a 60-a-second battle becomes a 12-a-second clip
constexpr int CLIP_SHRINK = 3;  // each side, so a phone-sized screen makes a chat-sized clip

// As text, all 64 bits survive JSON readers that hold numbers as doubles, which are exact only up
// to 2^53. The buffer takes 16 digits and the closing zero.
std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

// Both end frames count as played: a battle from frame 100 to 399 has 300.
nlohmann::json Describe(const BattleRecord& b) {
    return {{"outcome", b.outcome},
            {"level", b.level},
            {"stage", b.stage},
            {"frames", b.lastFrame - b.firstFrame + 1},
            {"survivors", b.survivors},
            {"coins_paid", b.coinsPaid},
            {"coins_spent", b.coinsSpent},
            {"checksum", Hex(b.checksum)}};
}

class Clip {
public:
    explicit Clip(std::string path) : m_path(std::move(path)) {}
    void Add(GlRenderer& window) {
        // Calls 0, 5, 10 and so on are captured, and the writer is told 60 / 5 = 12 frames a
        // second to match. After a failed frame the rest are skipped.
        if (m_failed || m_frame++ % CLIP_EVERY != 0) return;
        int width = 0, height = 0;
        window.CaptureFrame(m_pixels, width, height);
        // Made at the first capture, because the frame's size is known only then.
        if (!m_writer) m_writer = std::make_unique<ApngWriter>(m_path, width / CLIP_SHRINK, height / CLIP_SHRINK, 60 / CLIP_EVERY);
        m_failed = !m_writer->AddFrame(ShrinkRgba(m_pixels.data(), width, height, CLIP_SHRINK).data());
    }
    std::string Finish() {
        // This text stands when no writer was ever made, as when the run stops before the battle's
        // first frame.
        std::string error = "the battle drew no frame";
        if (m_writer && m_writer->Finish(&error)) return "";
        return error;
    }

private:
    std::string m_path;
    std::unique_ptr<ApngWriter> m_writer;
    std::vector<uint8_t> m_pixels;
    int64_t m_frame = 0;
    bool m_failed = false;
};

}  // namespace

std::optional<Replay> LoadReplay(const std::string& path, std::string& error) {
    std::string readError;
    const std::optional<std::string> bytes = SafeFile::Read(path, readError);
    if (!bytes) {
        // No bytes and no message from the read is taken to mean a missing file.
        error = readError.empty() ? "\"" + path + "\" does not exist" : readError;
        return std::nullopt;
    }
    ReplayFormat::DecodeResult decoded = ReplayFormat::Decode(*bytes, SF_VERSION);
    if (!decoded.replay) {
        error = "\"" + path + "\" is refused: " + decoded.error;
        return std::nullopt;
    }
    return std::move(decoded.replay);
}

std::string MakeThrowawayDataDir(const Replay& replay) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/strokeforge-replay-XXXXXX";
    // mkdtemp writes the chosen name over the six X's in place, so from here on pattern is the
    // path of the real folder.
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "strokeforge: error: --replay: cannot make a throwaway data folder: %s\n", std::strerror(errno));
        return "";
    }
    if (const std::string problem = SafeFile::Replace(pattern + "/" + PrefsStore::FILE_NAME, replay.prefs); !problem.empty()) {
        std::fprintf(stderr, "strokeforge: error: --replay: %s\n", problem.c_str());
        std::filesystem::remove_all(pattern);
        return "";
    }
    return pattern;
}

bool PrintReplaySummary(const ReplayPlayer& player, const Replay& replay, int64_t frames, double wall) {
    nlohmann::json summary;
    if (player.Played()) {
        summary = Describe(*player.Played());
    } else {
        summary = {{"outcome", "none"}};
    }
    // A playback with no battle ending at the recorded frame counts as different.
    const bool same = player.Played() && *player.Played() == replay.battle;
    summary["same_as_recorded"] = same;
    summary["recorded"] = Describe(replay.battle);
    summary["frames_played"] = frames;
    summary["wall_seconds"] = wall;
    summary["frames_per_second"] = wall > 0.0 ? static_cast<double>(frames) / wall : 0.0;
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
    return same;
}

int RunReplay(Application& app, ReplayPlayer& player, const Replay& replay, GlRenderer* window, const Options& options) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    std::optional<Clip> clip;
    if (window && !options.clipPath.empty()) clip.emplace(options.clipPath);
    if (replay.startedBeforeFirstFrame) app.GetScene().StartPending();
    // The frames before the battle are played undrawn, as fast as headless ones.
    if (window) app.RemoveSystem(*window);
    bool drawing = false;
    while (!player.Done() && !app.QuitRequested() && !QuitSignalled()) {
        // The next frame to run is the count plus one: for a battle starting at frame 100 the
        // window comes back when the count is 99, in time to draw frame 100.
        if (window && !drawing && static_cast<int64_t>(app.FrameCount()) + 1 >= replay.battle.firstFrame) {
            app.AddSystem(*window);
            drawing = true;
        }
        // Called outside the inner loop because each call uses up one recorded frame time; ticks
        // that only draw repeat with the same seconds.
        const float seconds = player.BeforeFrame();
        // A Tick may only draw (a moment shown slowly); the recorded frame runs on a later one.
        const uint64_t frame = app.FrameCount();
        do {
            const Clock::time_point tickStart = Clock::now();
            app.Tick(seconds);
            // In a do-while, continue goes to the condition, so an undrawn tick still checks
            // whether the frame count has moved.
            if (!drawing) continue;
            if (clip) {
                clip->Add(*window);
            } else {
                // Sleeps only for what the tick left over: after 6 ms of work in a 16 ms frame, 10
                // ms remain. A clip needs no such wait, as its speed comes from the rate given to
                // the writer.
                std::this_thread::sleep_until(tickStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds)));
            }
        } while (app.FrameCount() == frame && !app.QuitRequested());
    }
    const bool same = PrintReplaySummary(player, replay, static_cast<int64_t>(app.FrameCount()),
                                         std::chrono::duration<double>(Clock::now() - started).count());
    int status = same ? 0 : 1;
    if (clip) {
        if (const std::string problem = clip->Finish(); !problem.empty()) {
            std::fprintf(stderr, "strokeforge: error: --record: %s\n", problem.c_str());
            status = 1;
        }
    }
    app.Quit();
    return status;
}
