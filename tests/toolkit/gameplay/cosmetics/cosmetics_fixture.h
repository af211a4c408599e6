// CosmeticsFixture: the core services as the game starts them, over a real preferences file, with
// the cosmetic and reward keys registered, and a scene stepped at a steady frame time. Restart()
// ends the "process" without a save, so a test sees only what the cosmetic code wrote itself.
#pragma once
#include "tests/core/core_fixture.h"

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

struct CosmeticsFixture : CoreFixtureWith<CosmeticsTestBuckets> {
    void Frame(float dt = 0.25f) {
        scene->Clock().BeginFrame(dt);
        scene->RunUpdate();
        scene->RunRoutines();
        scene->RunLateUpdate();
        scene->FlushDestroyQueue();
    }
};
