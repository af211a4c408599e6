// CosmeticsFixture: the core save store over a real preferences file, started as the game starts
// it, with the cosmetic and reward keys registered, and a scene stepped at a steady frame time.
// Restart() ends the "process" without a save and starts again over the same folder, so a test
// sees only what the cosmetic code wrote to the device itself.
#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "core/bootstrap.h"
#include "core/core_services.h"
#include "core/save/save_data_manager.h"
#include "engine/device/prefs_store.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "tests/support/driver_process.h"

class BucketCosmeticsTest final : public QVCore::BucketBase {
public:
    void AddKeys(QVCore::KeyBucketMap& keyBucketDict) override {
        BucketBase::AddKeys(keyBucketDict);
        for (const char* key : {"unlocked_items", "skipped_items", "current_cosmetic", "seen_cosmetics",
                                "progress_reward_current_progress", "accessor_index"}) {
            Register(keyBucketDict, key);
        }
    }
    std::string GetBucketKey() const override { return "BUCKET_COSMETICS_TEST"; }
};

class CosmeticsTestBuckets final : public QVCore::SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<QVCore::BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BucketCosmeticsTest>());
    }
};

struct CosmeticsFixture : testing::Test {
    std::filesystem::path dir = MakeTempDir("sf-cosmetics");
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Application> app;

    CosmeticsFixture() { Start(); }
    ~CosmeticsFixture() override { Stop(); }

    void Start() {
        prefs = std::make_unique<PrefsStore>(dir.string());
        PrefsStore::SetCurrent(prefs.get());
        QVCore::CoreServices::SetProjectBuckets(std::make_unique<CosmeticsTestBuckets>());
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
    void Frame(float dt = 0.25f) {
        scene->Clock().BeginFrame(dt);
        scene->RunUpdate();
        scene->RunRoutines();
        scene->RunLateUpdate();
        scene->FlushDestroyQueue();
    }
};
