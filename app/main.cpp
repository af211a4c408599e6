// strokeforge: reads the command line, prepares the data folder and runs the game headless or in
// a window. A bad command line is reported on stderr with exit status 2; a run whose last save
// failed ends with status 3.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/audio_backend.h"
#include "app/bench_battle.h"
#include "app/game_loop.h"
#include "app/options.h"
#include "app/phase_timing.h"
#include "app/quit_signals.h"
#include "app/replay/replay_player.h"
#include "app/replay/replay_recorder.h"
#include "app/replay/replay_shelf.h"
#include "app/replay_run.h"
#ifdef __EMSCRIPTEN__
#include "app/web/browser_loop.h"
#include "app/web/replay_in_browser.h"
#endif
#include "core/bootstrap.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/display.h"
#include "engine/base/utc_clock.h"
#include "engine/device/prefs_store.h"
#include "engine/device/prefs_format.h"
#include "engine/input/input.h"
#include "engine/nav/detour/detour_nav_world.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/null/null_renderer.h"
#include "engine/physics/bullet/bullet_world.h"
#include "engine/scene/application.h"
#include "engine/ui/ui_system.h"
#include "content/levels/level_scene.h"
#include "game/data/authored_data.h"
#include "game/flow/game_startup.h"
#include "game/flow/tags_and_layers.h"
#include "toolkit/audio/feedback_start_up.h"

namespace {

bool PrepareDataDir(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "strokeforge: error: --data-dir: cannot create the folder \"%s\": %s\n", dir.c_str(),
                     error ? error.message().c_str() : "it is not a folder");
        return false;
    }
    // A folder we may not write in would lose every save of the session; say so before playing.
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        std::fprintf(stderr, "strokeforge: error: --data-dir: cannot write in the folder \"%s\": %s\n", dir.c_str(),
                     std::strerror(errno));
        return false;
    }
    return true;
}

// A run whose last save did not reach the disk did not end well, whatever else it did.
int SavedStatus(PrefsStore& prefs, int status) {
    if (prefs.WaitForWrites()) return status;
    std::fprintf(stderr, "strokeforge: error: the last save failed: %s\n", prefs.SaveError().c_str());
    return status == 0 ? 3 : status;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    const OptionsResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "strokeforge: error: %s\n(run strokeforge --help for the options)\n", parsed.error.c_str());
        return 2;
    }
    Options options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("strokeforge %s\n", SF_VERSION);
        return 0;
    }
    Log::SetMinimumLevel(options.logLevel);

    // Authored data first: a broken file stops the start before the saved data is opened.
    const DataResult<AuthoredData> authored =
        LoadAuthoredData(options.assetsDir.empty() ? DefaultAssetsFolder() : options.assetsDir);
    if (!authored.Ok()) {
        std::fprintf(stderr, "strokeforge: %s\n", authored.error.c_str());
        return 2;
    }
    TagsAndLayers::Register();

    std::optional<Replay> replay;
    if (!options.replayPath.empty()) {
        std::string error;
        replay = LoadReplay(options.replayPath, error);
        if (!replay) {
            std::fprintf(stderr, "strokeforge: error: --replay: %s\n", error.c_str());
            return 2;
        }
        options.windowWidth = replay->displayWidth;
        options.windowHeight = replay->displayHeight;
    }

    std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (options.bench && options.dataDir.empty()) dataDir = BenchBattle::MakeDataDir();
    if (replay) dataDir = MakeThrowawayDataDir(*replay);
    if (dataDir.empty() || !PrepareDataDir(dataDir)) return 2;
    struct RemoveThrowaway {
        const std::string* folder;
        ~RemoveThrowaway() {
            if (folder) std::filesystem::remove_all(*folder);
        }
    } removeThrowaway{replay ? &dataDir : nullptr};

    if (replay) {
        Random::Shared().SetState(replay->randomState);
    } else {
        Random::InitState(options.seed.value_or(1));
    }
    InstallQuitSignals();
    // A write past a file-size limit must fail as on a full disk, for the save to report it, rather
    // than kill the game and everything played since the last save.
    std::signal(SIGXFSZ, SIG_IGN);
    // A driver that stops reading must not kill the game with its play unsaved (see Answer).
    std::signal(SIGPIPE, SIG_IGN);
    PrefsStore prefs(dataDir);
    PrefsStore::SetCurrent(&prefs);
    // What this run starts from, for the replays it records: taken before anything draws a number
    // or changes a saved value.
    Replay start;
    start.build = SF_VERSION;
    start.randomState = Random::Shared().State();
    start.fixedStep = replay ? replay->fixedStep : GameClock::DEFAULT_FIXED_STEP;
    start.prefs = EncodePrefs(prefs.Entries());
    const bool recording = !replay && !options.bench;
    std::optional<ReplayShelf> shelf;
    if (recording) shelf.emplace(dataDir);

    Scene scene;
    scene.Clock().SetFixedDeltaTime(start.fixedStep);
    Application app(scene);
    if (replay) UtcClock::Override(replay->startEpoch);

    // The window's events come first, so the input system applies them in the same frame; the
    // renderer comes last, after every system that submits something to draw (the UI's overlay).
    std::unique_ptr<Renderer> renderer;
    if (!options.headless) {
        WindowSettings window;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.multisampleInSoftware = options.lockstep;   // a scripted session takes pictures, at any pace
#ifdef __EMSCRIPTEN__
        window.esOnly = true;   // a page gets WebGL 2, which is OpenGL ES 3.0, whatever it asks for
#endif
        std::string error;
        std::unique_ptr<GlRenderer> gl = GlRenderer::Open(app, window, error);
        if (gl) app.AddSystem(gl->WindowEvents());
        renderer = std::move(gl);
        if (!renderer && !options.screenshotPath.empty()) {
            std::fprintf(stderr, "strokeforge: error: --screenshot: %s\n", error.c_str());
            return 1;
        }
        if (!renderer) {
            Log::Error(error, "; running headless");
            options.headless = true;
        }
    }
    if (!renderer) renderer = std::make_unique<NullRenderer>();
    if (replay) Display::SetSize(replay->displayWidth, replay->displayHeight);
    // A --bench run times the physics and navigation slots and the Update phase between them and
    // the layout; any other run adds the systems themselves.
    PhaseClock phases;
    UpdateProbe updateStart(UpdateProbe::End::Start, phases), updateFinish(UpdateProbe::End::Finish, phases);
    if (options.bench) app.AddSystem(updateFinish);
    // The recorder (or the playback) sees each frame's input just before the input system takes it.
    std::optional<ReplayRecorder> recorder;
    std::optional<ReplayPlayer> player;
    if (recording) {
        recorder.emplace(app, *shelf, start);
        app.AddSystem(*recorder);
    } else if (replay) {
        player.emplace(app, *replay);
        app.AddSystem(*player);
    }
    InputSystem input;
    app.AddSystem(input);
    BulletPhysicsWorld physics;
    TimedSystem timedPhysics(physics, phases);
    app.AddSystem(options.bench ? static_cast<EngineSystem&>(timedPhysics) : physics);
    DetourNavWorld navigation;
    TimedSystem timedNavigation(navigation, phases);
    app.AddSystem(options.bench ? static_cast<EngineSystem&>(timedNavigation) : navigation);
    if (options.bench) app.AddSystem(updateStart);
    UiSystem ui(scene);
    ui.SetDrawn(!options.headless);
    app.AddSystem(ui);
    AudioBackend audio(app, options.audio, options.headless);
    app.AddSystem(*renderer);
    GameStartup::RegisterSaveBuckets();
    GameObject* startUp = scene.CreateGameObject("Bootstrap");
    QVAudio::AddAudioAndHaptics(*startUp, audio.Device(), authored.value->sounds);   // before the Bootstrap wakes
    startUp->AddComponent<QVCore::Bootstrap>();
    GameStartup::AddManagers(scene, *authored.value);

    LevelScene::Build(scene);
#ifdef __EMSCRIPTEN__
    if (player && !options.headless) PlayReplayInBrowser(app, *player, *replay, static_cast<GlRenderer&>(*renderer));
#endif
    if (player) return RunReplay(app, *player, *replay, options.headless ? nullptr : static_cast<GlRenderer*>(renderer.get()), options);
    if (options.bench) {
        const int status = BenchBattle::Run(app, options, phases, started);
        prefs.WaitForWrites();   // the quit's save is still being written into the folder
        if (options.dataDir.empty()) std::filesystem::remove_all(dataDir);
        return status;
    }
#ifdef __EMSCRIPTEN__
    if (!options.headless && !options.autoplay) RunInBrowser(app, *renderer, options, started);
#endif
    const int status = options.autoplay   ? RunAutoplay(app, options)
                       : options.headless ? RunHeadless(app, options)
                                          : RunWindowed(app, *renderer, options, started);
    return SavedStatus(prefs, status);
}
