// PrefsStore: the device's local key-value preferences store, one file (prefs.json) in the data
// folder. Reads and writes only touch memory; Flush writes the whole table to the disk, crash-safe
// (see SafeFile). Opening a file that does not parse moves it aside with a logged error naming it
// and carries on from the last good copy (prefs.json.bak) or from nothing, so a damaged file never
// stops the game and never has its contents deleted.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/device/file_ops.h"
#include "engine/device/prefs_format.h"

class PrefsStore {
public:
    static constexpr const char* FILE_NAME = "prefs.json";

    // Loads the file (see above). Flush writes through ops, which tests replace to inject faults.
    explicit PrefsStore(std::string folder, FileOps& ops = FileOps::Real());

    // The process's store (opened by main on the data folder); null until one is set.
    static PrefsStore* Current();
    static void SetCurrent(PrefsStore* store);

    bool HasKey(std::string_view key) const;
    const PrefsValue* Find(std::string_view key) const;
    // Each answers the default when the key is absent or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);   // a non-finite value is refused, logged
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the table out when it changed since the last write (or no file exists yet); false
    // when the write failed (logged; the table stays marked as changed, so the next flush retries).
    bool Flush();
    // Why the last flush failed, naming the file; empty when it wrote (or had nothing to write).
    const std::string& SaveError() const { return m_saveError; }

    const std::string& Path() const { return m_path; }
    const PrefsTable& Entries() const { return m_table; }

private:
    void Load();
    bool LoadBackup();
    void Put(std::string_view key, PrefsValue value);

    std::string m_path;
    FileOps& m_ops;
    PrefsTable m_table;
    bool m_changed = false;
    bool m_written = false;   // a file of ours is known to be on the disk
    bool m_blocked = false;   // the file on the disk is unreadable and could not be moved aside
    std::string m_saveError;
};
