/*
 * Translates 64-bit numbers and flags to and from the text and integers of the current preferences
 * store. The store is looked up afresh in each call, so no pointer to it is held in between.
 */
#include "toolkit/gameplay/save_keys/preferences_extension.h"

#include <charconv>
#include <string>

#include "engine/device/prefs_store.h"

int64_t PreferencesExtension::GetLong(std::string_view key, int64_t defaultValue) {
    const PrefsStore* prefs = PrefsStore::Current();
    if (!prefs) return defaultValue;
    const std::string text = prefs->GetString(key);
    if (text.empty()) return defaultValue;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must use up the whole text: "12x" stops at the x and gives 0, not 12 and not the
    // default.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

void PreferencesExtension::SetLong(std::string_view key, int64_t value) {
    if (PrefsStore* prefs = PrefsStore::Current()) prefs->SetString(key, std::to_string(value));
}

bool PreferencesExtension::GetBool(std::string_view key, bool defaultValue) {
    const PrefsStore* prefs = PrefsStore::Current();
    if (!prefs) return defaultValue;
    // Only a stored 1 counts as true; a 2 reads as false.
    return prefs->GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PreferencesExtension::SetBool(std::string_view key, bool value) {
    if (PrefsStore* prefs = PrefsStore::Current()) prefs->SetInt(key, value ? 1 : 0);
}
