/*
 * Appends the game's two buckets to the caller's list, progression bucket first, and passes their
 * ownership to that list.
 */
#include "toolkit/gameplay/save_keys/project_save_data_interface.h"

#include "toolkit/gameplay/save_keys/bucket_gameplay.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay_submodule.h"

void ProjectSaveDataInterface::CreateProjectBuckets(std::vector<std::unique_ptr<QVCore::BucketBase>>& bucketsToAdd) {
    bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
    bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
}
