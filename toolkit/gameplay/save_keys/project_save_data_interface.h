// ProjectSaveDataInterface: the game's hook into the save store. The store makes its own buckets
// first and then asks this for the game's two, which it registers and loads after them.
#pragma once
#include "core/save/save_data_manager.h"

class ProjectSaveDataInterface final : public QVCore::SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<QVCore::BucketBase>>& bucketsToAdd) override;
};
