// The core framework's own buckets, created before the project's: the audio settings and the
// haptics switch. Their names and keys are fixed, because saves made by every version use them.
#pragma once
#include "core/save/bucket_base.h"

namespace QVCore {

class BucketAudio final : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "Audio";
    static constexpr const char* MUSIC_ENABLED = "MUSIC_ENABLED";
    static constexpr const char* SFX_ENABLED = "SFX_ENABLED";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketHapticManager final : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_HAPTIC_MANAGER";
    static constexpr const char* HAPTIC_ENABLED = "haptic_enabled";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace QVCore
