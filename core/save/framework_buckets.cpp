/*
 * Registers the audio and haptics keys with their buckets, so that SaveDataManager can find the
 * bucket for a key.
 */
#include "core/save/framework_buckets.h"

namespace QVCore {

void BucketAudio::AddKeys(KeyBucketMap& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    Register(keyBucketDict, MUSIC_ENABLED);
    Register(keyBucketDict, SFX_ENABLED);
}

void BucketHapticManager::AddKeys(KeyBucketMap& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    Register(keyBucketDict, HAPTIC_ENABLED);
}

}  // namespace QVCore
