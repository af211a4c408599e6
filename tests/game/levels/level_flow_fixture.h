// LevelFlowFixture: the game as it starts for real (core services with the game's buckets, the
// start-up's managers, the level scene with its templates, real physics and navigation, the UI)
// over a fresh save folder, started at a chosen saved level and stage. The gameplay events are
// written down in order as they are sent; two hooks run inside the clear and fail announcements.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/levels/level_scene.h"
#include "core/bootstrap.h"
#include "core/core_services.h"
#include "core/qorvin.h"
#include "engine/base/random.h"
#include "engine/device/prefs_store.h"
#include "engine/input/input.h"
#include "engine/nav/detour/detour_nav_world.h"
#include "engine/nav/navigation.h"
#include "engine/physics/bullet/bullet_world.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "game/army/army_manager.h"
#include "game/data/authored_data.h"
#include "game/flow/game_startup.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/reward_rule.h"
#include "game/flow/tags_and_layers.h"
#include "game/levels/level_manager.h"
#include "game/levels/stage_controller.h"
#include "tests/support/driver_process.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"
#include "toolkit/gameplay/progression/simple_bank.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"

struct LevelFlowFixture;

// Writes each gameplay event down as "Name" or "Name <stage index>".
class EventLog final : public Component {
public:
    // The handlers dereference these three pointers without a check, so they have to be set before
    // the first event is sent; Start does so straight after adding the component.
    std::vector<std::string>* events = nullptr;
    // A pointer to the fixture's function, not a copy: a test can assign the hook after Start and
    // it will still run. An empty function is skipped.
    std::function<void()>* onCleared = nullptr;
    std::function<void()>* onFailed = nullptr;

    void Awake() override {
        GameplayEvents::LevelGeneratedEvent.Subscribe<&EventLog::LevelGenerated>(this);
        GameplayEvents::GameStarted.Subscribe<&EventLog::GameStarted>(this);
        GameplayEvents::StageStartedEvent.Subscribe<&EventLog::StageStarted>(this);
        GameplayEvents::StageClearedEvent.Subscribe<&EventLog::StageCleared>(this);
        GameplayEvents::StageFailedEvent.Subscribe<&EventLog::StageFailed>(this);
        GameplayEvents::StageResetEvent.Subscribe<&EventLog::StageReset>(this);
        GameplayEvents::BattleStartEvent.Subscribe<&EventLog::BattleStart>(this);
    }
    // Mirrors Awake one for one. The events are reached through GameplayEvents and not through the
    // scene, so a subscription left behind would still name this component after its end.
    void OnDestroy() override {
        GameplayEvents::LevelGeneratedEvent.Unsubscribe<&EventLog::LevelGenerated>(this);
        GameplayEvents::GameStarted.Unsubscribe<&EventLog::GameStarted>(this);
        GameplayEvents::StageStartedEvent.Unsubscribe<&EventLog::StageStarted>(this);
        GameplayEvents::StageClearedEvent.Unsubscribe<&EventLog::StageCleared>(this);
        GameplayEvents::StageFailedEvent.Unsubscribe<&EventLog::StageFailed>(this);
        GameplayEvents::StageResetEvent.Unsubscribe<&EventLog::StageReset>(this);
        GameplayEvents::BattleStartEvent.Unsubscribe<&EventLog::BattleStart>(this);
    }

    void LevelGenerated() { events->push_back("LevelGenerated"); }
    void GameStarted() { events->push_back("GameStarted"); }
    void BattleStart() { events->push_back("BattleStart"); }
    void StageStarted(StageController* stage) { Write("StageStarted", stage); }
    // The line is written before the hook runs, so a hook that looks at the events finds this
    // clear already recorded.
    void StageCleared(StageController* stage) {
        Write("StageCleared", stage);
        if (*onCleared) (*onCleared)();
    }
    void StageFailed(StageController* stage) {
        Write("StageFailed", stage);
        if (*onFailed) (*onFailed)();
    }
    void StageReset(StageController* stage) { Write("StageReset", stage); }

private:
    // Stage 0 gives "StageCleared 0", while a null stage gives "StageCleared none", so the two
    // stay distinct in a comparison.
    void Write(const char* name, StageController* stage) {
        events->push_back(std::string(name) + " " + (stage ? std::to_string(stage->StageIndex()) : "none"));
    }
};

struct LevelFlowFixture : testing::Test {
    // Length of one tick. Frame counts in the tests convert through it: 150 frames are 2.5 s of
    // game time.
    static constexpr float FRAME = 1.0f / 60.0f;

    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Application> app;
    // Both worlds are held by value and outlast each application, so a test that calls Start twice
    // hands the same two to the next one.
    BulletPhysicsWorld physics;
    DetourNavWorld navigation;
    std::unique_ptr<UiSystem> ui;
    std::vector<std::string> events;
    std::function<void()> onStageCleared;
    std::function<void()> onStageFailed;
    std::optional<std::vector<LevelScriptable>> levelsOverride;   // set before Start
    std::optional<AuthoredData> dataOverride;                     // set before Start
    // Raw pointers, so the keys must live until Start has read them; literals and key constants
    // do.
    std::vector<const char*> savedTrueFlags;                      // saved as true before Start

    // Loaded on first use and then shared by the tests of the process, hence const. A test that
    // needs other settings copies it into dataOverride and changes the copy.
    static const AuthoredData& Data() {
        static const DataResult<AuthoredData> s_data = LoadAuthoredData(DefaultAssetsFolder());
        return *s_data.value;
    }

    // The order runs from user to used: the application was given the scene, the UI and both
    // worlds by reference, and the UI was given the scene. The current prefs pointer is cleared
    // while the store still exists, because members are destroyed only after this body.
    ~LevelFlowFixture() override {
        app.reset();
        ui.reset();
        scene.reset();
        QVCore::CoreServices::ShutDown();
        PrefsStore::SetCurrent(nullptr);
        Navigation::ClearBakeCache();
    }

    // The game started over a save at this level and stage; it runs until the level is built.
    void Start(int savedLevel, int savedStage) {
        prefs = std::make_unique<PrefsStore>(MakeTempDir("sf-level-flow"));
        PrefsStore::SetCurrent(prefs.get());
        Input::Instance().Reset();
        // A fixed seed makes the random draws repeat from run to run.
        Random::InitState(1);
        TagsAndLayers::Register();
        Navigation::ClearBakeCache();
        scene = std::make_unique<Scene>();
        scene->Clock().SetFixedDeltaTime(GameClock::DEFAULT_FIXED_STEP);
        app = std::make_unique<Application>(*scene);
        ui = std::make_unique<UiSystem>(*scene);
        app->AddSystem(physics);
        app->AddSystem(navigation);
        app->AddSystem(*ui);

        GameStartup::RegisterSaveBuckets();
        scene->CreateGameObject("Bootstrap")->AddComponent<QVCore::Bootstrap>();
        // Progress and flags are written once the bootstrap is in place, yet before the managers
        // and the level are made, so those come up over the saved values.
        QVCore::Qorvin::SetInt("progress_manager_level", savedLevel);
        QVCore::Qorvin::SetInt("progress_manager_stage", savedStage);
        for (const char* flag : savedTrueFlags) QVCore::Qorvin::SetBool(flag, true);
        // Added ahead of the managers so that its subscriptions stand before they can announce
        // anything; the order of the first events is itself under test.
        auto* log = scene->CreateGameObject("EventLog")->AddComponent<EventLog>();
        log->events = &events;
        log->onCleared = &onStageCleared;
        log->onFailed = &onStageFailed;
        GameStartup::AddManagers(*scene, dataOverride ? *dataOverride : Data());
        // Needs the level manager, so it follows AddManagers, and it must precede Build, which
        // would otherwise go on with the authored levels.
        if (levelsOverride) scene->FindObjectOfType<LevelManager>(true)->SetLevels(*levelsOverride, 1);
        LevelScene::Build(*scene);
        Frames(3);
    }

    // Time is simulated: each tick advances by the same step whatever the wall clock says, so
    // Frames(90) is 1.5 s of game time on a slow machine too.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Tick(FRAME);
    }

    // These shortcuts go through global instances that Start brings up, so they are of use only
    // after it.
    static ArmyManager* Army() { return ArmyManager::Instance(); }
    static int ArmySize() { return Army()->ArmySize(); }
    static int CurrentStage() { return QVGameplay::GameProgressManager::CurrentStage(); }
    static int64_t Money() { return QVGameplay::SimpleBank::Instance()->Money(); }
    static Vec3 CameraPosition() { return Camera::Main()->GetTransform().Position(); }
    static void BuyArmySize() { QVGameplay::UpgradeManager::Instance()->Upgrade("army_size", false); }

    // A drawn weapon as the pencil announces it: an object and a weight.
    void ArmOne() {
        GameObject* weapon = scene->CreateGameObject("DrawnWeapon");
        GameplayEvents::SendWeaponCreatedEvent(weapon, 0.5f);
    }
    // The check comes before each weapon, so a line that is already armed gets none, and arming
    // stops exactly at the last soldier who needs one.
    void ArmAll() {
        while (!Army()->DoAllAlivePlayersHaveWeapons()) ArmOne();
    }
};
