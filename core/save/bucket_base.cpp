/*
 * Keeps one bucket's values in a table in memory and moves that table as a whole to and from the
 * preferences store. Store marks the bucket for saving on each call, Remove and Clear only when
 * something was there to go, and SaveToDisk takes the mark off once the entry is handed over.
 * LoadFromDisk replaces the table outright, and each path through it ends in ProcessDataFromDisk.
 */
#include "core/save/bucket_base.h"

#include "core/save/bucket_entry.h"
#include "engine/base/log.h"
#include "engine/device/prefs_store.h"

namespace QVCore {

void BucketBase::AddKeys(KeyBucketMap&) {}

// Going through Remove marks the bucket only if an old key was really present.
void BucketBase::RemoveAnyOldKeys() {
    for (const std::string& key : m_keysToRemove) Remove(key);
}

// When two buckets register the same key, the later one takes it. The map holds a plain pointer,
// so the bucket must outlive its entries there.
void BucketBase::Register(KeyBucketMap& keyBucketDict, std::string_view key) {
    keyBucketDict[std::string(key)] = this;
}

// The answer points into m_data: removing the key, clearing the bucket or loading it again leaves
// the pointer dangling.
const SaveValue* BucketBase::Find(std::string_view storageKey) const {
    const auto found = m_data.find(storageKey);
    return found == m_data.end() ? nullptr : &found->second;
}

void BucketBase::Store(std::string_view storageKey, SaveValue value) {
    if (const auto found = m_data.find(storageKey); found != m_data.end()) {
        found->second = std::move(value);
    } else {
        m_data.emplace(std::string(storageKey), std::move(value));
    }
    m_needsSaveToDisk = true;
}

void BucketBase::Remove(std::string_view storageKey) {
    const auto found = m_data.find(storageKey);
    if (found == m_data.end()) return;
    m_data.erase(found);
    m_needsSaveToDisk = true;
}

void BucketBase::Clear() {
    if (m_data.empty()) return;
    m_data.clear();
    m_needsSaveToDisk = true;
}

std::string BucketBase::BuildCompressedData(std::string_view version) const { return BucketEntry::Encode(m_data, version); }

void BucketBase::SaveToDisk(PrefsStore& prefs, std::string_view version) {
    prefs.SetString(GetBucketKey(), BuildCompressedData(version));
    m_needsSaveToDisk = false;
}

void BucketBase::LoadFromDisk(PrefsStore& prefs) {
    const std::string bucketKey = GetBucketKey();
    // The table is emptied before anything is read, so a failed load cannot leave older values
    // behind; changes not yet saved are lost.
    m_data.clear();
    m_needsSaveToDisk = false;
    const PrefsValue* stored = prefs.Find(bucketKey);
    const std::string* text = stored ? std::get_if<std::string>(stored) : nullptr;
    if (stored && !text) {
        const std::string aside = KeepAside(prefs, bucketKey, *stored);
        Log::Error("save store: the entry of bucket \"", bucketKey, "\" is not text; kept it under \"", aside,
                   "\" and started the bucket empty");
    }
    // An empty text is caught here because it is not valid JSON and would otherwise be reported as
    // corrupt.
    if (!text || text->empty()) {
        ProcessDataFromDisk();
        return;
    }
    BucketEntry::Decoded decoded = BucketEntry::Decode(*text);
    if (!decoded.error.empty()) {
        const std::string aside = KeepAside(prefs, bucketKey, *text);
        Log::Error("save store: the entry of bucket \"", bucketKey, "\" is corrupt (", decoded.error,
                   "); kept its text under \"", aside, "\" and started the bucket empty");
        ProcessDataFromDisk();
        return;
    }
    if (!decoded.dropped.empty()) {
        const std::string aside = KeepAside(prefs, bucketKey, *text);
        for (const std::string& dropped : decoded.dropped) {
            Log::Error("save store: bucket \"", bucketKey, "\": left out a damaged value: ", dropped,
                       "; kept the entry's text under \"", aside, "\"");
        }
    }
    m_data = std::move(decoded.table);
    // An entry an earlier version left uncompressed, or one with a value left out, is put in the
    // current form by the next save.
    m_needsSaveToDisk = !decoded.compressed || !decoded.dropped.empty();
    ProcessDataFromDisk();
}

std::string BucketBase::KeepAside(PrefsStore& prefs, const std::string& bucketKey, const PrefsValue& value) {
    std::string aside = bucketKey + CORRUPT_SUFFIX;
    // The first copy goes under "Audio.corrupt", the next under "Audio.corrupt-2", then
    // "Audio.corrupt-3", so an earlier copy is not overwritten.
    for (int n = 2; prefs.HasKey(aside); ++n) aside = bucketKey + CORRUPT_SUFFIX + "-" + std::to_string(n);
    if (const auto* text = std::get_if<std::string>(&value)) {
        prefs.SetString(aside, *text);
    } else if (const auto* number = std::get_if<int32_t>(&value)) {
        prefs.SetInt(aside, *number);
    } else {
        // This branch takes what is neither text nor an int32_t to be a float; std::get throws for
        // anything else.
        prefs.SetFloat(aside, std::get<float>(value));
    }
    return aside;
}

}  // namespace QVCore
