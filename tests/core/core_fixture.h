// CoreFixture: the core services over a real preferences file in a fresh folder, started the way
// the game starts them (a Bootstrap waking in a scene), with one project bucket of test keys
// (CoreFixtureWith<ProjectBuckets> starts them with other project buckets, the game's own for
// example). Restart() ends the "process" without any save, as a forced stop would, and starts it
// again over the same folder.
#pragma once
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "core/bootstrap.h"
#include "core/core_services.h"
#include "core/save/save_data_manager.h"
#include "engine/device/prefs_store.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "tests/support/driver_process.h"

class BucketTest final : public QVCore::BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_TEST";
    static constexpr const char* KEYS[] = {"upgrade_manager_upgrade", "simple_bank_money", "ftue_finished",
                                           "global_damage_multiplier", "current_cosmetic", "unlocked_items"};

    void AddKeys(QVCore::KeyBucketMap& keyBucketDict) override {
        BucketBase::AddKeys(keyBucketDict);
        for (const char* key : KEYS) Register(keyBucketDict, key);
    }
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

class TestProjectBuckets final : public QVCore::SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<QVCore::BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BucketTest>());
    }
};

template <class ProjectBuckets>
struct CoreFixtureWith : testing::Test {
    std::filesystem::path dir = MakeTempDir("sf-core");
    FileOps* fileOps = &FileOps::Real();   // a test may swap in faulty ones before a Restart
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Application> app;

    CoreFixtureWith() { Start(); }
    ~CoreFixtureWith() override { Stop(); }

    void Start() {
        prefs = std::make_unique<PrefsStore>(dir.string(), *fileOps);
        PrefsStore::SetCurrent(prefs.get());
        QVCore::CoreServices::SetProjectBuckets(std::make_unique<ProjectBuckets>());
        scene = std::make_unique<Scene>();
        app = std::make_unique<Application>(*scene);
        scene->CreateGameObject("Bootstrap")->AddComponent<QVCore::Bootstrap>();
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

    QVCore::SaveDataManager& Store() { return *QVCore::CoreServices::SaveStore(); }
};

using CoreFixture = CoreFixtureWith<TestProjectBuckets>;
