// SaveDataManager: the typed save store. A value is addressed by a bucket key and an optional
// sub-key: the bucket key picks the bucket that registered it, and the value lives in that bucket
// under the bucket key followed directly by the sub-key (an empty sub-key adds nothing). Reads and
// writes are two table look-ups in memory; only Save touches the device, writing each bucket that
// changed as one entry of the preferences store and then starting its flush.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/bucket_base.h"

class PrefsStore;

namespace QVCore {

class SaveDataManager {
public:
    // The project's hook: appends the game's own buckets, which come after the framework's.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) = 0;
    };

    SaveDataManager(PrefsStore& prefs, std::string appVersion);

    // Creates the framework's buckets, then the project's, registers every key and loads every
    // bucket from the preferences store, in that order.
    void Initialise(IDelegate* del);
    // A bucket whose storage name is taken is refused (logged) unless replace is asked for.
    bool AddBucket(std::unique_ptr<BucketBase> bucket, bool replace = false);

    int32_t GetIntInternal(std::string_view key, std::string_view subKey, int32_t defaultValue) const;
    bool GetBoolInternal(std::string_view key, std::string_view subKey, bool defaultValue) const;
    float GetFloatInternal(std::string_view key, std::string_view subKey, float defaultValue) const;
    int64_t GetLongInternal(std::string_view key, std::string_view subKey, int64_t defaultValue) const;
    std::string GetStringInternal(std::string_view key, std::string_view subKey, std::string_view defaultValue) const;
    std::vector<std::string> GetListInternal(std::string_view key, std::string_view subKey) const;

    // A write to a key no bucket registered is a programming error: logged, nothing stored.
    void SetIntInternal(std::string_view key, std::string_view subKey, int32_t value);
    void SetBoolInternal(std::string_view key, std::string_view subKey, bool value);
    void SetFloatInternal(std::string_view key, std::string_view subKey, float value);   // finite only
    void SetLongInternal(std::string_view key, std::string_view subKey, int64_t value);
    void SetStringInternal(std::string_view key, std::string_view subKey, std::string value);
    void SetListInternal(std::string_view key, std::string_view subKey, std::vector<std::string> value);

    void DeleteKey(std::string_view key, std::string_view subKey);
    void DeleteAll();   // every bucket's values and the whole preferences store
    // Writes out every bucket that changed into the preferences store and starts its flush, which
    // goes on off the game thread; a failed write (logged) is written again by the next save.
    void Save();
    void LoadFromDisk();

    BucketBase* FindBucket(std::string_view key) const;
    const std::vector<std::unique_ptr<BucketBase>>& Buckets() const { return m_buckets; }
    PrefsStore& Prefs() const { return m_prefs; }

private:
    const SaveValue* FindValue(std::string_view key, std::string_view subKey) const;
    void Write(std::string_view key, std::string_view subKey, SaveValue value, const char* type);
    std::string_view StorageKey(std::string_view key, std::string_view subKey) const;
    // A stored value of a type (or a number) the read cannot take: damage, read as the default and
    // logged once per key.
    template <class T>
    T Damaged(std::string_view key, std::string_view subKey, const SaveValue& value, const char* expected,
              T defaultValue) const;

    PrefsStore& m_prefs;
    std::string m_appVersion;
    IDelegate* m_delegate = nullptr;
    KeyBucketMap m_keyBucketDict;
    std::unordered_map<std::string, BucketBase*, StringHash, std::equal_to<>> m_storageKeyBucketDict;
    std::vector<std::unique_ptr<BucketBase>> m_buckets;
    mutable std::string m_storageKey;   // reused so that forming a storage key rarely allocates
    mutable std::set<std::string, std::less<>> m_reportedDamage;   // storage keys whose damage was logged
};

}  // namespace QVCore
