/*
 * Loads the seven authored JSON files one after another into a single record. For each file,
 * LoadInto reads the text, runs that file's parser and moves the parsed value into its slot. A
 * failure in either step leaves one error text, and the half-filled record is dropped instead of
 * being put in the result.
 */
#include "game/data/authored_data.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/data/experience_file.h"

namespace {

// The whole file as text, or the error that names it.
std::optional<std::string> ReadText(const std::string& path, std::string& error) {
    // A folder opens like a file and reads as nothing, and a pipe may block for ever.
    std::error_code ignored;
    // The error_code overload does not throw. A missing file does not count as existing, so it
    // passes the check below and gets its message from the failed open.
    const std::filesystem::file_status status = std::filesystem::status(path, ignored);
    if (std::filesystem::is_directory(status) || (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))) {
        const char* what = std::filesystem::is_directory(status) ? "is a folder, not a file" : "is not a regular file";
        error = DataErrorText(path, DataFault{"", what});
        return std::nullopt;
    }
    // Binary mode leaves line endings as they are, so byte positions found by a parser match the
    // file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = DataErrorText(path, DataFault{"", "the file is missing or cannot be opened"});
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = DataErrorText(path, DataFault{"", "the file cannot be read"});
        return std::nullopt;
    }
    return text.str();
}

template <class T, class Parse>
bool LoadInto(const std::string& folder, const char* file, Parse parse, T& out, std::string& error) {
    const std::string path = folder + "/data/" + file;
    const std::optional<std::string> text = ReadText(path, error);
    if (!text) return false;
    DataResult<T> result = parse(*text, path);
    if (!result.Ok()) {
        error = result.error;
        return false;
    }
    out = std::move(*result.value);
    return true;
}

// LoadInto calls its parser with just a text and a file name; this gives the sound parser that
// form.
DataResult<std::vector<QVAudio::SoundEntryData>> ParseSoundFile(std::string_view text, std::string_view fileName) {
    return ParseSoundList(text, fileName);
}

}  // namespace

std::string DefaultAssetsFolder() { return SF_ASSETS_DIR; }

DataResult<AuthoredData> LoadAuthoredData(const std::string& assetsFolder) {
    DataResult<AuthoredData> result;
    AuthoredData data;
    // The && chain stops at the first file that fails, so no later file can overwrite its error.
    const bool ok = LoadInto(assetsFolder, AuthoredData::SETTINGS_FILE, ParseSettings, data.settings, result.error) &&
                    LoadInto(assetsFolder, AuthoredData::ENEMY_STATS_FILE, ParseEnemyStats, data.enemyStats, result.error) &&
                    LoadInto(assetsFolder, AuthoredData::LEVELS_FILE, ParseLevels, data.levels, result.error) &&
                    LoadInto(assetsFolder, AuthoredData::UPGRADES_FILE, ParseUpgrades, data.upgrades, result.error) &&
                    LoadInto(assetsFolder, AuthoredData::EXPERIENCE_FILE, ParseExpData, data.experience, result.error) &&
                    LoadInto(assetsFolder, AuthoredData::COSMETICS_FILE, ParseCosmetics, data.cosmetics, result.error) &&
                    LoadInto(assetsFolder, AuthoredData::SOUNDS_FILE, ParseSoundFile, data.sounds, result.error);
    if (ok) result.value = std::move(data);
    return result;
}
