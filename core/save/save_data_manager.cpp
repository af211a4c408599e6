/*
 * Routes reads and writes of saved values by key to the bucket that registered the key, and moves
 * the buckets to and from the preferences store. Initialise must run first: it creates the
 * buckets, builds the map from keys to buckets and then loads the data. Setters change only the
 * bucket in memory; Save later encodes the marked buckets and starts the write to disk. Number and
 * text getters check the stored type and report a value they cannot use through Damaged, while a
 * key without a bucket reads as the default.
 */
#include "core/save/save_data_manager.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "core/save/framework_buckets.h"
#include "engine/base/log.h"
#include "engine/device/prefs_store.h"

namespace QVCore {
namespace {

// Null passes through as null, so the result of Find can be handed in untested.
const int32_t* AsInt(const SaveValue* value) { return value ? std::get_if<int32_t>(value) : nullptr; }
const float* AsFloat(const SaveValue* value) { return value ? std::get_if<float>(value) : nullptr; }

// The whole text must be the number: "12x", " 12", an empty text and a number beyond 64 bits all
// give nullopt.
std::optional<int64_t> ParseLong(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A float read where a whole number belongs: only a whole one within [low, high] is that number.
template <class Int>
std::optional<Int> WholeFloat(float f) {
    // For int32_t the range runs from -2147483648 up to, but not including, 2147483648. Both
    // bounds are powers of two and so exact as doubles, for int64_t as well, whose largest value
    // would be rounded up.
    constexpr double LOW = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double HIGH = -LOW;   // exclusive: the largest Int is not a float, but -LOW is
    const double d = f;
    // The range test is written as a negation so that NaN, which fails every comparison, is
    // refused too. 3.0 passes, while 3.5 differs from its truncated 3 and does not.
    if (!(d >= LOW && d < HIGH) || std::trunc(d) != d) return std::nullopt;
    return static_cast<Int>(d);
}

std::string Describe(const SaveValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return "the integer " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        // A stream keeps small numbers readable: std::to_string would show 1e-7 as 0.000000.
        std::ostringstream text;
        text << "the number " << *f;
        return text.str();
    }
    if (const auto* s = std::get_if<std::string>(&value)) return "the text \"" + *s + "\"";
    return "a list";
}

}  // namespace

SaveDataManager::SaveDataManager(PrefsStore& prefs, std::string appVersion)
    : m_prefs(prefs), m_appVersion(std::move(appVersion)) {}

void SaveDataManager::Initialise(IDelegate* del) {
    m_delegate = del;
    // The framework's buckets go in first, so a project bucket with the same name is the one
    // AddBucket refuses. With a null delegate they are the only ones added here.
    AddBucket(std::make_unique<BucketAudio>());
    AddBucket(std::make_unique<BucketHapticManager>());
    if (m_delegate) {
        std::vector<std::unique_ptr<BucketBase>> project;
        m_delegate->CreateProjectBuckets(project);
        for (auto& bucket : project) AddBucket(std::move(bucket));
    }
    // The map is rebuilt from nothing once the buckets are in place; the order of m_buckets
    // decides who gets a key that two of them register.
    m_keyBucketDict.clear();
    for (const auto& bucket : m_buckets) bucket->AddKeys(m_keyBucketDict);
    LoadFromDisk();
}

// m_buckets owns the buckets, while m_storageKeyBucketDict holds plain pointers to them by name,
// so the two must change together. The answer is false only when the name is taken and replace is
// off.
bool SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool replace) {
    const std::string name = bucket->GetBucketKey();
    const auto taken = m_storageKeyBucketDict.find(name);
    if (taken == m_storageKeyBucketDict.end()) {
        // The pointer must be taken before the move on the next line, which leaves bucket null.
        m_storageKeyBucketDict.emplace(name, bucket.get());
        m_buckets.push_back(std::move(bucket));
        return true;
    }
    if (!replace) {
        Log::Error("save store: a bucket named \"", name, "\" exists already; the new one was not added");
        return false;
    }
    for (auto& slot : m_buckets) {
        if (slot.get() != taken->second) continue;
        // The keys and the name are pointed at the new bucket before the slot is assigned, because
        // that assignment destroys the old bucket and empties the variable bucket.
        for (auto& [key, owner] : m_keyBucketDict) {
            if (owner == slot.get()) owner = bucket.get();
        }
        taken->second = bucket.get();
        slot = std::move(bucket);
        break;
    }
    return true;
}

BucketBase* SaveDataManager::FindBucket(std::string_view key) const {
    const auto found = m_keyBucketDict.find(key);
    return found == m_keyBucketDict.end() ? nullptr : found->second;
}

// Joins the two parts without a separator: "LEVEL" and "3" give "LEVEL3". The joined text lives in
// the shared m_storageKey, so the view holds only until the next call with a sub-key; use it at
// once or copy it. Without a sub-key the view is the caller's own key.
std::string_view SaveDataManager::StorageKey(std::string_view key, std::string_view subKey) const {
    if (subKey.empty()) return key;
    m_storageKey.assign(key).append(subKey);
    return m_storageKey;
}

const SaveValue* SaveDataManager::FindValue(std::string_view key, std::string_view subKey) const {
    const BucketBase* bucket = FindBucket(key);
    return bucket ? bucket->Find(StorageKey(key, subKey)) : nullptr;
}

// Reads fall back on an entry that earlier versions kept in the preferences store under the bare
// bucket key, but only for a key some bucket registered (longs and lists have no such fall-back).
int32_t SaveDataManager::GetIntInternal(std::string_view key, std::string_view subKey, int32_t defaultValue) const {
    const BucketBase* bucket = FindBucket(key);
    if (!bucket) return defaultValue;
    const SaveValue* value = bucket->Find(StorageKey(key, subKey));
    if (const int32_t* i = AsInt(value)) return *i;
    if (const float* f = AsFloat(value)) {
        // A whole float such as 3.0 is accepted as 3; 3.5 falls through and is reported as
        // damaged.
        if (const std::optional<int32_t> whole = WholeFloat<int32_t>(*f)) return *whole;
    }
    if (value) return Damaged(key, subKey, *value, "a whole number", defaultValue);
    // Reached only when the bucket holds nothing under the key, so a damaged value is reported and
    // not covered up by an older entry.
    return m_prefs.GetInt(key, defaultValue);
}

bool SaveDataManager::GetBoolInternal(std::string_view key, std::string_view subKey, bool defaultValue) const {
    // Only 1 counts as true. A stored 2 reads as false, even when the default is true.
    return GetIntInternal(key, subKey, defaultValue ? 1 : 0) == 1;
}

float SaveDataManager::GetFloatInternal(std::string_view key, std::string_view subKey, float defaultValue) const {
    const BucketBase* bucket = FindBucket(key);
    if (!bucket) return defaultValue;
    const SaveValue* value = bucket->Find(StorageKey(key, subKey));
    if (const float* f = AsFloat(value)) return *f;
    // Integers beyond 16777216 may lose their last digits here: 16777217 reads as 16777216.
    if (const int32_t* i = AsInt(value)) return static_cast<float>(*i);
    if (value) return Damaged(key, subKey, *value, "a number", defaultValue);
    return m_prefs.GetFloat(key, defaultValue);
}

int64_t SaveDataManager::GetLongInternal(std::string_view key, std::string_view subKey, int64_t defaultValue) const {
    const SaveValue* value = FindValue(key, subKey);
    if (!value) return defaultValue;
    // SetLongInternal stores longs as text, so that form is tried first. Text that is no number
    // matches neither test below it and ends in Damaged.
    if (const auto* text = std::get_if<std::string>(value)) {
        if (const std::optional<int64_t> number = ParseLong(*text)) return *number;
    }
    if (const int32_t* i = AsInt(value)) return *i;
    if (const float* f = AsFloat(value)) {
        if (const std::optional<int64_t> whole = WholeFloat<int64_t>(*f)) return *whole;
    }
    return Damaged(key, subKey, *value, "a whole number", defaultValue);
}

std::string SaveDataManager::GetStringInternal(std::string_view key, std::string_view subKey,
                                               std::string_view defaultValue) const {
    const BucketBase* bucket = FindBucket(key);
    if (!bucket) return std::string(defaultValue);
    const SaveValue* value = bucket->Find(StorageKey(key, subKey));
    // Numbers are not turned into text: an integer stored under the key is reported as damaged.
    if (const auto* text = value ? std::get_if<std::string>(value) : nullptr) return *text;
    if (value) return Damaged(key, subKey, *value, "text", std::string(defaultValue));
    return m_prefs.GetString(key, defaultValue);
}

// A missing value, an unregistered key and a value of another type all give an empty list, and
// none of them is logged.
std::vector<std::string> SaveDataManager::GetListInternal(std::string_view key, std::string_view subKey) const {
    const SaveValue* value = FindValue(key, subKey);
    const auto* list = value ? std::get_if<std::vector<std::string>>(value) : nullptr;
    return list ? *list : std::vector<std::string>{};
}

template <class T>
T SaveDataManager::Damaged(std::string_view key, std::string_view subKey, const SaveValue& value, const char* expected,
                           T defaultValue) const {
    // Once per key: the game reads some values every frame.
    if (m_reportedDamage.emplace(StorageKey(key, subKey)).second) {
        // The default is shown through a stream because T is an integer, a float or a string,
        // depending on the getter.
        std::ostringstream shown;
        shown << defaultValue;
        Log::Error("save store: \"", StorageKey(key, subKey), "\" holds ", Describe(value), " where ", expected,
                   " belongs; it reads as the default, ", shown.str());
    }
    return defaultValue;
}

// The common end of the setters; type serves only the log message. A value already stored is
// replaced whatever its type, so a key may change from int to long.
void SaveDataManager::Write(std::string_view key, std::string_view subKey, SaveValue value, const char* type) {
    BucketBase* bucket = FindBucket(key);
    if (!bucket) {
        Log::Error("save store: no bucket registered the key \"", key, "\" (sub-key \"", subKey, "\"); the ", type,
                   " was not stored");
        return;
    }
    bucket->Store(StorageKey(key, subKey), std::move(value));
}

void SaveDataManager::SetIntInternal(std::string_view key, std::string_view subKey, int32_t value) {
    Write(key, subKey, value, "int");
}

void SaveDataManager::SetBoolInternal(std::string_view key, std::string_view subKey, bool value) {
    // The conditional yields an int, so the value is stored as an integer, which GetBoolInternal
    // compares with 1.
    Write(key, subKey, value ? 1 : 0, "bool");
}

void SaveDataManager::SetFloatInternal(std::string_view key, std::string_view subKey, float value) {
    // JSON has no infinity or NaN. Such a float would be dumped as null, and the next load would
    // drop it.
    if (!std::isfinite(value)) {
        Log::Error("save store: refused to store ", value, " under \"", key, "\" (sub-key \"", subKey,
                   "\"): only finite numbers can be saved");
        return;
    }
    Write(key, subKey, value, "float");
}

void SaveDataManager::SetLongInternal(std::string_view key, std::string_view subKey, int64_t value) {
    // The integer type of a save value has 32 bits, so 5000000000 is kept as the text
    // "5000000000", which ParseLong reads back in full.
    Write(key, subKey, std::to_string(value), "long");
}

void SaveDataManager::SetStringInternal(std::string_view key, std::string_view subKey, std::string value) {
    Write(key, subKey, std::move(value), "string");
}

void SaveDataManager::SetListInternal(std::string_view key, std::string_view subKey, std::vector<std::string> value) {
    Write(key, subKey, std::move(value), "list");
}

void SaveDataManager::DeleteKey(std::string_view key, std::string_view subKey) {
    // Unlike Write, this ignores an unregistered key without a log line.
    if (BucketBase* bucket = FindBucket(key)) bucket->Remove(StorageKey(key, subKey));
}

void SaveDataManager::DeleteAll() {
    // Clear marks the buckets that held something, so the next Save writes an entry with an empty
    // table for each of them.
    for (const auto& bucket : m_buckets) bucket->Clear();
    m_prefs.DeleteAll();
}

void SaveDataManager::Save() {
    for (const auto& bucket : m_buckets) {
        // This only places the new text in the store, so it must come before StartFlush for the
        // same flush to carry it. Unmarked buckets skip the cost of compression.
        if (bucket->NeedsSaveToDisk()) bucket->SaveToDisk(m_prefs, m_appVersion);
    }
    // The disk work runs on the store's writer; should it fail, the entries wait in the store,
    // which stays marked as changed, and the next save writes them.
    m_prefs.StartFlush();
}

void SaveDataManager::LoadFromDisk() {
    for (const auto& bucket : m_buckets) {
        bucket->LoadFromDisk(m_prefs);
        // Must follow the load, which replaces the table. Dropping an old key marks the bucket, so
        // the next Save writes the entry without it.
        bucket->RemoveAnyOldKeys();
    }
}

}  // namespace QVCore
