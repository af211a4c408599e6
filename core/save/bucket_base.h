// BucketBase: one named bucket of the save store. A bucket registers the bucket keys it owns
// (AddKeys) and keeps their values in memory under their storage keys; the whole table reaches the
// preferences store as one text entry under the bucket's own name (GetBucketKey) when the store
// saves. A bucket subclass lists its keys and its name, and nothing else.
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/save/save_value.h"
#include "engine/device/prefs_format.h"

class PrefsStore;

namespace QVCore {

class BucketBase;
using KeyBucketMap = std::unordered_map<std::string, BucketBase*, StringHash, std::equal_to<>>;

class BucketBase {
public:
    static constexpr const char* KEY_VERSION = "version";
    static constexpr const char* KEY_DATA = "data";
    static constexpr const char* KEY_COMPRESSED = "compressed";
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";

    virtual ~BucketBase() = default;

    // Registers this bucket's keys, each mapped to this bucket. A subclass calls the base first.
    virtual void AddKeys(KeyBucketMap& keyBucketDict);
    // Drops stored values whose keys this bucket no longer uses (listed in m_keysToRemove).
    virtual void RemoveAnyOldKeys();
    virtual std::string GetBucketKey() const = 0;
    // Runs after the bucket's table came from the disk.
    virtual void ProcessDataFromDisk() {}

    const SaveValue* Find(std::string_view storageKey) const;
    void Store(std::string_view storageKey, SaveValue value);   // marks the bucket for saving
    void Remove(std::string_view storageKey);
    void Clear();
    const SaveTable& Data() const { return m_data; }
    bool NeedsSaveToDisk() const { return m_needsSaveToDisk; }

    std::string BuildCompressedData(std::string_view version) const;
    // Writes the bucket's entry into the preferences store (not yet to the disk) and clears the mark.
    void SaveToDisk(PrefsStore& prefs, std::string_view version);
    // Reads the bucket's entry. An empty or absent entry leaves the bucket empty; a damaged one is
    // logged, kept as it was under "<bucket>.corrupt" in the preferences store, and the bucket starts
    // empty, so a bad save can neither stop the game nor be overwritten unseen. An entry with some
    // damaged values is kept aside the same way, and the bucket starts with the values that read.
    void LoadFromDisk(PrefsStore& prefs);

protected:
    void Register(KeyBucketMap& keyBucketDict, std::string_view key);

    std::set<std::string> m_keysToRemove;

private:
    // Stores value under the first free "<bucket>.corrupt[-n]" key and answers that key.
    static std::string KeepAside(PrefsStore& prefs, const std::string& bucketKey, const PrefsValue& value);

    SaveTable m_data;
    bool m_needsSaveToDisk = false;
};

}  // namespace QVCore
