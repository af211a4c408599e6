// CosmeticsFixture: the core services with the game's own buckets (so every cosmetic key must be
// one the game registers) plus one bucket for a test accessor's index, over a real preferences
// file, and a scene stepped at a steady frame time. Restart() ends the "process" without a save,
// so a test sees only what the cosmetic code wrote to the device itself.
#pragma once
#include "tests/core/core_fixture.h"
#include "toolkit/gameplay/save_keys/project_save_data_interface.h"

class BucketAccessorTest final : public QVCore::BucketBase {
public:
    static constexpr const char* ACCESSOR_INDEX = "accessor_index";

    void AddKeys(QVCore::KeyBucketMap& keyBucketDict) override {
        BucketBase::AddKeys(keyBucketDict);
        Register(keyBucketDict, ACCESSOR_INDEX);
    }
    std::string GetBucketKey() const override { return "BUCKET_ACCESSOR_TEST"; }
};

class CosmeticsTestBuckets final : public QVCore::SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<QVCore::BucketBase>>& bucketsToAdd) override {
        ProjectSaveDataInterface().CreateProjectBuckets(bucketsToAdd);
        bucketsToAdd.push_back(std::make_unique<BucketAccessorTest>());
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
