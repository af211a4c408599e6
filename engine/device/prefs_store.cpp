#include "engine/device/prefs_store.h"

#include <cmath>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/device/safe_file.h"

namespace {
PrefsStore* s_current = nullptr;
}  // namespace

PrefsStore::PrefsStore(std::string folder, FileOps& ops)
    : m_path((std::filesystem::path(folder) / FILE_NAME).string()), m_ops(ops) {
    Load();
}

PrefsStore* PrefsStore::Current() { return s_current; }
void PrefsStore::SetCurrent(PrefsStore* store) { s_current = store; }

void PrefsStore::Load() {
    std::string problem;
    const std::optional<std::string> text = SafeFile::Read(m_path, problem);
    if (!text && problem.empty()) return;   // no file yet: a first run
    if (text) {
        PrefsDecodeResult decoded = DecodePrefs(*text);
        if (decoded.error.empty()) {
            m_table = std::move(decoded.table);
            m_written = true;
            return;
        }
        problem = "\"" + m_path + "\" is corrupt (" + decoded.error + ")";
    }
    // A file we cannot use is never written over: it goes aside, or saving stops for this run.
    std::string moveError;
    const std::string aside = SafeFile::MoveAside(m_path, moveError);
    if (aside.empty()) {
        Log::Error("preferences: ", problem, " and could not be moved aside (", moveError,
                   "); it is left as it is and nothing will be saved over it");
        m_blocked = true;
    } else {
        Log::Error("preferences: ", problem, "; moved it to \"", aside, "\"");
    }
    if (!LoadBackup()) Log::Error("preferences: no good copy to fall back on; starting with empty preferences");
}

bool PrefsStore::LoadBackup() {
    const std::string backup = m_path + ".bak";
    std::string error;
    const std::optional<std::string> text = SafeFile::Read(backup, error);
    if (!text) return false;
    PrefsDecodeResult decoded = DecodePrefs(*text);
    if (!decoded.error.empty()) {
        // The next save would replace this copy, so it is moved aside too rather than lost.
        std::string moveError;
        const std::string aside = SafeFile::MoveAside(backup, moveError);
        Log::Error("preferences: the last good copy \"", backup, "\" is corrupt too (", decoded.error, ")",
                   aside.empty() ? "; it could not be moved aside: " + moveError : "; moved it to \"" + aside + "\"");
        return false;
    }
    m_table = std::move(decoded.table);
    m_changed = true;   // the next flush puts the recovered table back in place
    Log::Info("preferences: loaded the last good copy \"", backup, "\"");
    return true;
}

bool PrefsStore::HasKey(std::string_view key) const { return m_table.find(key) != m_table.end(); }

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

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const PrefsValue* value = Find(key);
    const auto* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

void PrefsStore::Put(std::string_view key, PrefsValue value) {
    auto found = m_table.find(key);
    if (found == m_table.end()) {
        m_table.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
    m_changed = true;
}

void PrefsStore::SetString(std::string_view key, std::string value) { Put(key, std::move(value)); }
void PrefsStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("preferences: refused to store ", value, " under \"", key, "\": only finite numbers can be saved");
        return;
    }
    Put(key, value);
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto found = m_table.find(key);
    if (found == m_table.end()) return;
    m_table.erase(found);
    m_changed = true;
}

void PrefsStore::DeleteAll() {
    if (m_table.empty()) return;
    m_table.clear();
    m_changed = true;
}

bool PrefsStore::Flush() {
    if (!m_changed && m_written) return true;
    if (m_blocked) {
        m_saveError = "not saving over \"" + m_path + "\", which could not be read or moved aside";
        Log::Error("preferences: ", m_saveError);
        return false;
    }
    if (const std::string error = SafeFile::Replace(m_path, EncodePrefs(m_table), m_ops); !error.empty()) {
        m_saveError = "could not save \"" + m_path + "\": " + error;
        Log::Error("preferences: ", m_saveError, "; the next save tries again");
        return false;
    }
    m_saveError.clear();
    m_changed = false;
    m_written = true;
    return true;
}
