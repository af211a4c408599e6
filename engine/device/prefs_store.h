// PrefsStore: the device's local key-value preferences store, one file (prefs.json) in the data
// folder. Reads and writes only touch memory; a flush hands the whole table's text to a writer
// thread (PrefsWriter), which puts it on the disk crash-safe (see SafeFile) while the game goes
// on; the table itself belongs to the game thread alone. Opening a file that does not parse moves
// it aside with a logged error naming it and carries on from the last good copy (prefs.json.bak)
// or from nothing, so a damaged file never stops the game and never has its contents deleted. A
// file with some damaged keys is moved aside too, but its other keys are kept; a missing file
// beside a good last copy carries on from that copy.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/device/file_ops.h"
#include "engine/device/prefs_format.h"
#include "engine/device/prefs_writer.h"

class PrefsStore {
public:
    static constexpr const char* FILE_NAME = "prefs.json";

    // Loads the file (see above). The writer writes through ops, which tests replace to inject faults.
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

    // Hands the table to the writer when it changed since the last write that went through (or
    // no file exists yet) and returns at once. A write that fails is logged and leaves the table
    // marked as changed, so the next flush writes it again.
    void StartFlush();
    // Waits for the writes started so far; false when the last one failed (see SaveError).
    bool WaitForWrites();
    // StartFlush, then WaitForWrites.
    bool Flush();
    // Why the last write failed, naming the file; empty when it wrote (or had nothing to write).
    std::string SaveError() const;

    const std::string& Path() const { return m_path; }
    const PrefsTable& Entries() const { return m_table; }

private:
    enum class Backup { Loaded, Absent, Damaged };
    bool Load();
    // Sets why unless the last good copy loaded; one that is damaged or unreadable goes aside.
    Backup LoadBackup(std::string& why);
    void MoveAsideOrBlock(const std::string& problem);
    void Put(std::string_view key, PrefsValue value);
    void MarkChanged() { ++m_version; }

    std::string m_path;
    PrefsTable m_table;
    uint64_t m_version = 0;   // of the table, one up at each change; 0 is the file as it was opened
    std::string m_blocked;    // why nothing may be saved over the file; empty when saving may go on
    // Last, so that it is destroyed first: it finishes its writes, and quitting loses nothing.
    PrefsWriter m_writer;
};
