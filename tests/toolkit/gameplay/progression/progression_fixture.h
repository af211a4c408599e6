// ProgressionFixture: the core services over a real preferences file in a fresh folder with the
// game's own two buckets, started the way the game starts them. Restart() ends the "process"
// without a save (a forced stop); SaveAndRestart() saves first, as going away and coming back does.
// Manager singletons live in the scene, so each start has fresh ones.
#pragma once
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "core/bootstrap.h"
#include "core/core_services.h"
#include "core/qorvin.h"
#include "engine/base/utc_clock.h"
#include "engine/device/prefs_store.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "tests/support/driver_process.h"
#include "toolkit/gameplay/save_keys/project_save_data_interface.h"

struct ProgressionFixture : testing::Test {
    std::filesystem::path dir = MakeTempDir("sf-progress");
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Application> app;

    ProgressionFixture() { Start(); }
    ~ProgressionFixture() override {
        Stop();
        UtcClock::ClearOverride();
    }

    void Start() {
        prefs = std::make_unique<PrefsStore>(dir.string());
        PrefsStore::SetCurrent(prefs.get());
        QVCore::CoreServices::SetProjectBuckets(std::make_unique<ProjectSaveDataInterface>());
        scene = std::make_unique<Scene>();
        app = std::make_unique<Application>(*scene);
        scene->CreateGameObject("Bootstrap")->AddComponent<QVCore::Bootstrap>();
        app->Tick(1.0f / 60.0f);
    }

    void Stop() {
        app.reset();
        scene.reset();
        QVCore::CoreServices::ShutDown();
        PrefsStore::SetCurrent(nullptr);
        prefs.reset();
    }

    void Restart() {
        Stop();
        Start();
    }

    void SaveAndRestart() {
        QVCore::Qorvin::Save();
        Restart();
    }
};
