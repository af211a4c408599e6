/*
 * Enters the battle game's save keys in the key map, after the base class has added its own
 * entries.
 */
#include "toolkit/gameplay/save_keys/bucket_gameplay.h"

void BucketGameplay::AddKeys(QVCore::KeyBucketMap& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    for (const char* key : {PREVIOUS_POWER, NUM_TIMES_FAILED_WITHOUT_SUCCESS, GLOBAL_DAMAGE_MULTIPLIER,
                            GLOBAL_HEALTH_MULTIPLIER, FTUE_FINISHED, FAIL_FTUE_FINISHED}) {
        Register(keyBucketDict, key);
    }
}
