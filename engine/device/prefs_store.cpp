/*
 * Holds the preferences as a table in memory and moves them to and from the disk in whole-table
 * steps. Opening reads the main file and, where that fails, the last good copy. From then on
 * getters and setters touch only the table, and each change raises a version number. A flush
 * compares that version with what the writer already has and, if it is newer, encodes the table
 * and hands the text over. A blocking message set while opening turns every later flush into a
 * logged refusal.
 */
#include "engine/device/prefs_store.h"

#include <cmath>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/device/safe_file.h"

namespace {
// A plain pointer that owns nothing: replacing it destroys no store, so it must be cleared or
// replaced before the store it points to goes away.
PrefsStore* s_current = nullptr;
}  // namespace

// The path is built before the writer, which takes a copy of it, because members are initialised
// in the order the class declares them. The version starts at 0, which the writer counts as
// already on the disk, so a fully read file causes no write until something changes.
PrefsStore::PrefsStore(std::string folder, FileOps& ops)
    : m_path((std::filesystem::path(folder) / FILE_NAME).string()), m_writer(m_path, ops) {
    // Unless the table is the file's, the first flush writes it: a first run leaves a file behind,
    // and a table recovered from the last good copy goes back in place.
    if (!Load()) MarkChanged();
}

PrefsStore* PrefsStore::Current() { return s_current; }
void PrefsStore::SetCurrent(PrefsStore* store) { s_current = store; }

// Answers true only when the table matches the main file in full. All other outcomes answer false,
// even when a usable table was recovered, so that the constructor marks the table as changed and
// the next flush tries to write it.
bool PrefsStore::Load() {
    std::string problem;
    const std::optional<std::string> text = SafeFile::Read(m_path, problem);
    // No text and no problem together mean that the file does not exist; a file that exists but
    // cannot be read comes back with a problem and falls through to the move aside below.
    if (!text && problem.empty()) {
        // Missing (or a link to nothing) beside a good last copy is lost progress, not a first run.
        std::string why;
        const Backup backup = LoadBackup(why);
        if (backup == Backup::Loaded) {
            Log::Error("preferences: \"", m_path, "\" is missing; carrying on from the last good copy");
        } else if (backup == Backup::Damaged) {
            Log::Error("preferences: \"", m_path, "\" is missing and there is no good copy to fall back on (", why,
                       "); starting with empty preferences");
        }
        // An absent copy gets here without a log line, since neither file existing is an ordinary
        // first run.
        return false;
    }
    if (text) {
        PrefsDecodeResult decoded = DecodePrefs(*text);
        if (decoded.error.empty() && decoded.dropped.empty()) {
            m_table = std::move(decoded.table);
            return true;
        }
        // The text parsed as an object but some members did not decode. With ten keys of which one
        // is damaged, nine stay in the table and the backup is not consulted.
        if (decoded.error.empty()) {
            // The keys that read are newer than any copy; only the damaged ones are lost, each named.
            for (const std::string& dropped : decoded.dropped) {
                Log::Error("preferences: \"", m_path, "\": left out a damaged key: ", dropped);
            }
            // The table is taken before the move, so the good keys can be read even if the move
            // fails and saving is blocked.
            m_table = std::move(decoded.table);
            MoveAsideOrBlock("\"" + m_path + "\" has damaged keys");
            return false;
        }
        problem = "\"" + m_path + "\" is corrupt (" + decoded.error + ")";
    }
    // Reached by both an unreadable file and a corrupt one. The move comes before the backup is
    // tried, and a failed move does not stop the backup from being loaded for reading.
    MoveAsideOrBlock(problem);
    std::string why;
    if (LoadBackup(why) != Backup::Loaded) {
        Log::Error("preferences: no good copy to fall back on (", why, "); starting with empty preferences");
    }
    return false;
}

// The problem must read as the start of a sentence, because both log lines continue it. Once the
// blocking message is set nothing clears it, so flushes fail for as long as this store lives.
void PrefsStore::MoveAsideOrBlock(const std::string& problem) {
    // A file we cannot use is never written over: it goes aside, or saving stops for this run.
    std::string moveError;
    const std::string aside = SafeFile::MoveAside(m_path, moveError);
    if (aside.empty()) {
        Log::Error("preferences: ", problem, " and could not be moved aside (", moveError,
                   "); it is left as it is and nothing will be saved over it");
        m_blocked = "not saving over \"" + m_path + "\", which could not be read or moved aside";
    } else {
        Log::Error("preferences: ", problem, "; moved it to \"", aside, "\"");
    }
}

// The table is replaced only on the way to Loaded; for Absent and Damaged it stays as it was and
// the reason is set for the caller to log.
PrefsStore::Backup PrefsStore::LoadBackup(std::string& why) {
    const std::string backup = m_path + ".bak";
    std::string error;
    const std::optional<std::string> text = SafeFile::Read(backup, error);
    if (!text && error.empty()) {
        why = "\"" + backup + "\" does not exist";
        return Backup::Absent;
    }
    // An unreadable copy gets an empty result here, so the test below has to look at the text as
    // well as at the decoding error.
    PrefsDecodeResult decoded = text ? DecodePrefs(*text) : PrefsDecodeResult{};
    if (!text || !decoded.error.empty()) {
        // The next save would replace this copy, so it is moved aside rather than lost.
        why = text ? "the last good copy \"" + backup + "\" is corrupt too (" + decoded.error + ")" : error;
        std::string moveError;
        const std::string aside = SafeFile::MoveAside(backup, moveError);
        why += aside.empty() ? "; it could not be moved aside: " + moveError : "; moved it to \"" + aside + "\"";
        return Backup::Damaged;
    }
    for (const std::string& dropped : decoded.dropped) {
        Log::Error("preferences: \"", backup, "\": left out a damaged key: ", dropped);
    }
    // A copy with some damaged keys still counts as loaded, whether or not the move succeeds.
    if (!decoded.dropped.empty()) {
        // Its next replacement would lose the damaged keys' text; a copy aside keeps it.
        std::string moveError;
        const std::string aside = SafeFile::MoveAside(backup, moveError);
        Log::Error("preferences: ", aside.empty() ? "could not move \"" + backup + "\" aside: " + moveError
                                                  : "moved \"" + backup + "\" to \"" + aside + "\"");
    }
    m_table = std::move(decoded.table);
    Log::Info("preferences: loaded the last good copy \"", backup, "\"");
    return Backup::Loaded;
}

bool PrefsStore::HasKey(std::string_view key) const { return m_table.find(key) != m_table.end(); }

// The pointer leads into the table itself: it lasts until that key is deleted, and a later set of
// the same key changes the value behind it. Adding other keys does not disturb it, as map entries
// stay in place.
const PrefsValue* PrefsStore::Find(std::string_view key) const {
    const auto found = m_table.find(key);
    return found == m_table.end() ? nullptr : &found->second;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefsValue* value = Find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const PrefsValue* value = Find(key);
    const auto* number = value ? std::get_if<int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

// Types are matched exactly and never converted: a key stored as the integer 3 answers the default
// here, not 3.0.
float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const PrefsValue* value = Find(key);
    const auto* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

// A key may change its type, since the whole variant is replaced. Storing an equal value still
// counts as a change and leads to another write.
void PrefsStore::Put(std::string_view key, PrefsValue value) {
    auto found = m_table.find(key);
    if (found == m_table.end()) {
        m_table.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
    MarkChanged();
}

void PrefsStore::SetString(std::string_view key, std::string value) { Put(key, std::move(value)); }
void PrefsStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) {
    // The encoder writes 0.0 for a non-finite float, so letting one in would make the saved value
    // differ from the one in memory. The key keeps its earlier value.
    if (!std::isfinite(value)) {
        Log::Error("preferences: refused to store ", value, " under \"", key, "\": only finite numbers can be saved");
        return;
    }
    Put(key, value);
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto found = m_table.find(key);
    // Deleting a key that is not there leaves the version alone, so it causes no write.
    if (found == m_table.end()) return;
    m_table.erase(found);
    MarkChanged();
}

void PrefsStore::DeleteAll() {
    if (m_table.empty()) return;
    m_table.clear();
    MarkChanged();
}

void PrefsStore::StartFlush() {
    if (!m_blocked.empty()) {
        Log::Error("preferences: ", m_blocked);
        return;
    }
    // A version that is waiting or being written counts as covered, so repeated flushes without a
    // change submit nothing. After a failure it no longer does: with version 3 on the disk and 4
    // failed, this answers false for 4 and the text goes out again.
    if (m_writer.Covers(m_version)) return;
    // The text is made here, on the calling thread, so the writer works on its own string and
    // never reads the table.
    m_writer.Submit(EncodePrefs(m_table), m_version);
}

bool PrefsStore::WaitForWrites() {
    m_writer.Wait();
    return SaveError().empty();
}

bool PrefsStore::Flush() {
    StartFlush();
    return WaitForWrites();
}

// The blocking reason comes first because a blocked store submits nothing, and the writer alone
// would report no error.
std::string PrefsStore::SaveError() const { return m_blocked.empty() ? m_writer.Error() : m_blocked; }
