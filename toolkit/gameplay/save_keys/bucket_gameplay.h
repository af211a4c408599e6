// BucketGameplay: the save bucket of the battle game itself: the enemy bonuses, the failed-stage
// counter, the power level at the last battle and the two tutorial flags. The enemy bonuses are
// kept per team, under the team id as decimal text; only the enemy team ("1") is ever written.
#pragma once
#include "core/save/bucket_base.h"

class BucketGameplay final : public QVCore::BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAMEPLAY";

    static constexpr const char* PREVIOUS_POWER = "previous_power";
    static constexpr const char* NUM_TIMES_FAILED_WITHOUT_SUCCESS = "num_times_failed_without_success";
    static constexpr const char* GLOBAL_DAMAGE_MULTIPLIER = "global_damage_multiplier";
    static constexpr const char* GLOBAL_HEALTH_MULTIPLIER = "global_health_multiplier";
    static constexpr const char* FTUE_FINISHED = "ftue_finished";
    static constexpr const char* FAIL_FTUE_FINISHED = "death_ftue_finished";

    void AddKeys(QVCore::KeyBucketMap& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};
