/*
 * Runs a complete game inside the calling process, on a preferences folder of its own, and takes
 * it down again. The constructor loads the authored data on first use, puts the process-wide
 * input, clock and random state back to a known start, then builds Parts and fills its scene with
 * managers and a level. The caller ticks the result through App(). The destructor saves, destroys
 * the world and only then the services beneath it. The folder and the current store and audio
 * device are shared by the whole process, so two instances must not be alive at once.
 */
#include "tests/fuzz/whole_game.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/levels/level_scene.h"
#include "core/bootstrap.h"
#include "core/core_services.h"
#include "engine/audio/null/null_audio_device.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/utc_clock.h"
#include "engine/device/prefs_store.h"
#include "engine/input/input.h"
#include "engine/nav/detour/detour_nav_world.h"
#include "engine/physics/bullet/bullet_world.h"
#include "engine/render/null/null_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "game/data/authored_data.h"
#include "game/flow/game_startup.h"
#include "game/flow/tags_and_layers.h"
#include "tests/fuzz/fuzz_input.h"
#include "toolkit/audio/feedback_start_up.h"

namespace {

const AuthoredData& Data() {
    // The initializer runs on the first call only, so the load and the registration happen once
    // per process and later games share the same data.
    static const DataResult<AuthoredData> s_data = [] {
        DataResult<AuthoredData> data = LoadAuthoredData(DefaultAssetsFolder());
        if (!data.Ok()) FuzzFail("the shipped data does not load: " + data.error);
        TagsAndLayers::Register();
        Log::SetMinimumLevel(LogLevel::Error);   // a fuzzed save is expected to be complained about
        return data;
    }();
    return *s_data.value;
}

// One folder per process, emptied for each game.
const std::filesystem::path& Folder() {
    // The process id in the name keeps fuzz processes running side by side from emptying each
    // other's folder.
    static const std::filesystem::path s_folder =
        std::filesystem::temp_directory_path() / ("sf-fuzz-game-" + std::to_string(getpid()));
    return s_folder;
}

}  // namespace

// The systems outlive the scene, so that its objects leave them as they are destroyed.
struct WholeGame::Parts {
    // Held by pointer, unlike the other members, so that the destructor can take it out and keep
    // it alive after the rest is gone.
    std::unique_ptr<PrefsStore> prefs;
    InputSystem input;
    BulletPhysicsWorld physics;
    DetourNavWorld navigation;
    NullAudioDevice audio;
    NullRenderer renderer;
    Scene scene;
    Application app{scene};
    UiSystem ui{scene};
};

WholeGame::WholeGame(std::optional<std::string_view> prefsText) {
    const AuthoredData& data = Data();
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // PrefsStore is made on the folder. Empty text still leaves an empty file; only nullopt leaves
    // none.
    if (prefsText) std::ofstream(Folder() / "prefs.json", std::ios::binary) << *prefsText;
    Input::Instance().Reset();
    UtcClock::ClearOverride();
    Random::InitState(1);

    m_parts = std::make_unique<Parts>();
    Parts& p = *m_parts;
    p.prefs = std::make_unique<PrefsStore>(Folder().string());
    PrefsStore::SetCurrent(p.prefs.get());
    p.scene.Clock().SetFixedDeltaTime(GameClock::DEFAULT_FIXED_STEP);
    p.app.AddSystem(p.input);
    p.app.AddSystem(p.physics);
    p.app.AddSystem(p.navigation);
    p.app.AddSystem(p.ui);
    AudioDevice::SetCurrent(&p.audio);
    p.app.AddSystem(p.audio);
    p.app.AddSystem(p.renderer);
    GameStartup::RegisterSaveBuckets();
    GameObject* startUp = p.scene.CreateGameObject("Bootstrap");
    QVAudio::AddAudioAndHaptics(*startUp, p.audio, data.sounds);
    startUp->AddComponent<QVCore::Bootstrap>();
    GameStartup::AddManagers(p.scene, data);
    LevelScene::Build(p.scene);
}

WholeGame::~WholeGame() {
    // As the game ends: the quit's save, then the world, then the services it ran on.
    m_parts->app.Quit();
    m_parts->prefs->WaitForWrites();
    // Takes the store out of Parts, so the reset below destroys the scene and systems but not the
    // store, which is deleted once the core services are shut down and nothing points to it as
    // current.
    PrefsStore* prefs = m_parts->prefs.release();
    m_parts.reset();
    AudioDevice::SetCurrent(nullptr);
    QVCore::CoreServices::ShutDown();
    PrefsStore::SetCurrent(nullptr);
    delete prefs;
    UtcClock::ClearOverride();
    std::error_code ignored;
    // The error_code overload does not throw on a failed removal, which would end the process from
    // inside a destructor. Leftovers are cleared by the next constructor.
    std::filesystem::remove_all(Folder(), ignored);
}

Application& WholeGame::App() { return m_parts->app; }
