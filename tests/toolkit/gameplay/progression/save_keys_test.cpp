/*
 * Checks where the game's saved values live and how they read back. Keys go through the Qorvin
 * facade to the bucket that owns them, and the first test sends a value for each listed key
 * through a save and a restart. The second reads from an untouched store, so what comes back is
 * the caller's default. The third works on the preferences below the buckets, where longs are kept
 * as text and flags as ints.
 */
#include <gtest/gtest.h>

#include "core/save/framework_buckets.h"
#include "engine/base/log.h"
#include "tests/toolkit/gameplay/progression/progression_fixture.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay_submodule.h"
#include "toolkit/gameplay/save_keys/preferences_extension.h"

using QVCore::Qorvin;

using SaveKeys = ProgressionFixture;

// The expected list is compared in order, so registering the game's buckets before the framework's
// two fails here as surely as a missing bucket does.
TEST_F(SaveKeys, TheGameBucketsComeAfterTheFrameworksAndOwnEveryGameKey) {
    std::vector<std::string> names;
    for (const auto& bucket : QVCore::CoreServices::SaveStore()->Buckets()) names.push_back(bucket->GetBucketKey());
    EXPECT_EQ(names, (std::vector<std::string>{"Audio", "BUCKET_HAPTIC_MANAGER", "BUCKET_GAMEPLAYSUBMODULE",
                                               "BUCKET_GAMEPLAY"}));

    struct Case { const char* key; const char* bucket; };
    const Case cases[] = {
        {"simple_bank_money", "BUCKET_GAMEPLAYSUBMODULE"}, {"progress_manager_level", "BUCKET_GAMEPLAYSUBMODULE"},
        {"progress_manager_stage", "BUCKET_GAMEPLAYSUBMODULE"}, {"upgrade_manager_upgrade", "BUCKET_GAMEPLAYSUBMODULE"},
        {"while_away_time_stamp", "BUCKET_GAMEPLAYSUBMODULE"}, {"upgrade_purchased", "BUCKET_GAMEPLAYSUBMODULE"},
        {"upgrade_unafford_cost", "BUCKET_GAMEPLAYSUBMODULE"}, {"upgrade_afford_cost", "BUCKET_GAMEPLAYSUBMODULE"},
        {"unlocked_items", "BUCKET_GAMEPLAYSUBMODULE"}, {"skipped_items", "BUCKET_GAMEPLAYSUBMODULE"},
        {"seen_cosmetics", "BUCKET_GAMEPLAYSUBMODULE"}, {"current_cosmetic", "BUCKET_GAMEPLAYSUBMODULE"},
        {"progress_reward_current_progress", "BUCKET_GAMEPLAYSUBMODULE"}, {"prize_box_keys", "BUCKET_GAMEPLAYSUBMODULE"},
        {"prize_box_current_index", "BUCKET_GAMEPLAYSUBMODULE"}, {"double_button_ignore_count", "BUCKET_GAMEPLAYSUBMODULE"},
        {"visits_to_prize_box_screen", "BUCKET_GAMEPLAYSUBMODULE"}, {"cosmetic_unlock_index", "BUCKET_GAMEPLAYSUBMODULE"},
        {"visits_to_prize_box_screen_no_cosmetic", "BUCKET_GAMEPLAYSUBMODULE"},
        {"previous_power", "BUCKET_GAMEPLAY"}, {"num_times_failed_without_success", "BUCKET_GAMEPLAY"},
        {"global_damage_multiplier", "BUCKET_GAMEPLAY"}, {"global_health_multiplier", "BUCKET_GAMEPLAY"},
        {"ftue_finished", "BUCKET_GAMEPLAY"}, {"death_ftue_finished", "BUCKET_GAMEPLAY"},
    };
    // Capturing starts before the first write, so an error logged by any SetInt in the loop leaves
    // a line behind.
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QVCore::BucketBase* bucket = QVCore::CoreServices::SaveStore()->FindBucket(c.key);
        // The next line dereferences the bucket, so a key without an owner has to end the test
        // here.
        ASSERT_NE(bucket, nullptr);
        EXPECT_EQ(bucket->GetBucketKey(), c.bucket);
        Qorvin::SetInt(c.key, 7, "x");
    }
    EXPECT_TRUE(log.Lines().empty()) << "no write was refused";
    // The values must come back from what was saved, because the restart replaces the services
    // that held them in memory.
    SaveAndRestart();
    // The default of 0 differs from the stored 7, so a lost value cannot pass as a kept one.
    for (const Case& c : cases) EXPECT_EQ(Qorvin::GetInt(c.key, 0, "x"), 7) << c.key;
}

TEST_F(SaveKeys, AFreshInstallReadsEveryDefault) {
    EXPECT_EQ(Qorvin::GetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, 0), 0);
    EXPECT_EQ(Qorvin::GetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, 0), 0);
    EXPECT_EQ(Qorvin::GetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE, 0), 0);
    // Upgrade levels share one key and are told apart by the sub-key in the last argument.
    for (const char* upgrade : {"army_size", "power", "offline_earnings"}) {
        EXPECT_EQ(Qorvin::GetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, 0, upgrade), 0);
    }
    EXPECT_FALSE(Qorvin::GetBool(BucketGameplay::FTUE_FINISHED, false));
    EXPECT_FALSE(Qorvin::GetBool(BucketGameplay::FAIL_FTUE_FINISHED, false));
    // This default is true and the two below are 1, so a getter that returned a plain zero value
    // would be caught.
    EXPECT_TRUE(Qorvin::GetBool(QVCore::BucketHapticManager::HAPTIC_ENABLED, true));
    EXPECT_EQ(Qorvin::GetInt(QVCore::BucketAudio::MUSIC_ENABLED, 1), 1);
    EXPECT_EQ(Qorvin::GetInt(QVCore::BucketAudio::SFX_ENABLED, 1), 1);
    EXPECT_EQ(Qorvin::GetFloat(BucketGameplay::GLOBAL_DAMAGE_MULTIPLIER, 0.0f, "0"), 0.0f)
        << "nothing ever writes the friendly team's bonus";
}

// Text that is not wholly a number in range reads as 0, while empty text or an absent key gives
// the caller's default. With a default of 5, "12a" gives 0 and "" gives 5.
TEST_F(SaveKeys, PreferencesLongsAndFlags) {
    struct Case { const char* stored; int64_t expected; };
    const Case cases[] = {
        {"12", 12}, {"-9223372036854775808", INT64_MIN}, {"9223372036854775807", INT64_MAX},
        {"12a", 0}, {"", 5}, {"99999999999999999999", 0}, {" 3", 0},
    };
    for (const Case& c : cases) {
        prefs->SetString("long", c.stored);
        EXPECT_EQ(PreferencesExtension::GetLong("long", 5), c.expected) << '"' << c.stored << '"';
    }
    EXPECT_EQ(PreferencesExtension::GetLong("absent", -4), -4);
    // Three billion does not fit in 32 bits, so this fails if the value is narrowed on its way to
    // text.
    PreferencesExtension::SetLong("long", 3'000'000'000LL);
    EXPECT_EQ(prefs->GetString("long"), "3000000000");

    EXPECT_TRUE(PreferencesExtension::GetBool("flag", true));
    PreferencesExtension::SetBool("flag", false);
    // The default of 9 shows that a 0 was really stored and that the key is not just absent.
    EXPECT_EQ(prefs->GetInt("flag", 9), 0);
    EXPECT_FALSE(PreferencesExtension::GetBool("flag", true));
    prefs->SetInt("flag", 2);
    EXPECT_FALSE(PreferencesExtension::GetBool("flag", true)) << "only 1 is true";
}
