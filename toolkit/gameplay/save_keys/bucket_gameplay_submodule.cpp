/*
 * Enters the progression managers' save keys in the key map, after the base class has added its
 * own entries.
 */
#include "toolkit/gameplay/save_keys/bucket_gameplay_submodule.h"

void BucketGameplaySubmodule::AddKeys(QVCore::KeyBucketMap& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    // A key declared in the header gets registered only by being listed here, so a new constant
    // needs an entry in both places.
    for (const char* key : {SIMPLE_BANK_MONEY, PROGRESS_MANAGER_LEVEL, PROGRESS_MANAGER_STAGE, UPGRADE_MANAGER_UPGRADE,
                            WHILE_AWAY_TIME_STAMP, UPGRADE_PURCHASED, UPGRADE_UNAFFORD_COUNT, UNLOCKED_ITEMS,
                            SKIPPED_ITEMS, CURRENT_COSMETIC_ITEM, PRIZE_BOX_KEYS, PRIZE_BOX_CURRENT_INDEX,
                            PROGRESS_REWARD_CURRENT_PERCENT, SEEN_COSMETICS, DOUBLE_BUTTON_IGNORE_COUNT,
                            VISITS_TO_PRIZE_BOX_SCREEN, COSMETIC_UNLOCK_INDEX, VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC,
                            UPGRADE_AFFORD_COUNT}) {
        Register(keyBucketDict, key);
    }
}
