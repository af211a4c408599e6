/*
 * Builds the sound list by walking AudioSoundList::ENTRIES rather than the file, so records come
 * out in that order and a missing entry is an error. The existence test is handed in by the
 * caller; SoundInSoundFolder looks for a regular file in the sound folder.
 */
#include "game/data/sound_list_file.h"

#include <filesystem>

#include "engine/audio/sound_folder.h"

bool SoundInSoundFolder(std::string_view clip) {
    std::error_code error;
    // With the error_code overload a failed lookup gives false instead of throwing.
    return std::filesystem::is_regular_file(SoundFolder::SoundPath(clip), error);
}

std::vector<QVAudio::SoundEntryData> ReadSoundList(DataValue root, const SoundExists& exists) {
    DataObject o = root.Object();
    DataObject sounds = o.Field("sounds").Object();
    std::vector<QVAudio::SoundEntryData> list;
    for (const QVAudio::AudioSoundList::Entry& entry : QVAudio::AudioSoundList::ENTRIES) {
        DataObject e = sounds.Field(entry.name).Object();
        QVAudio::SoundEntryData data;
        data.name = entry.name;
        const DataValue clip = e.Field("clip");
        data.clip = clip.String();
        // A path would reach outside the sound folder; only our own sounds are played.
        if (data.clip.empty() || data.clip.find_first_of("/\\.") != std::string::npos) {
            clip.Fail("expected the name of one of the game's sounds, found \"" + data.clip + "\"");
        }
        // Comes after the name check, so exists is not asked about an empty name or one with a
        // slash, backslash or dot.
        if (!exists(data.clip)) clip.Fail("the game has no sound named \"" + data.clip + "\"");
        data.volume = e.Field("volume").Float({0.0, 1.0});
        e.Done();
        list.push_back(std::move(data));
    }
    // Refuses a sound that ENTRIES does not have.
    sounds.Done();
    o.Done();
    return list;
}

DataResult<std::vector<QVAudio::SoundEntryData>> ParseSoundList(std::string_view text, std::string_view fileName,
                                                                const SoundExists& exists) {
    return ReadDataFile<std::vector<QVAudio::SoundEntryData>>(
        text, fileName, [&exists](DataValue root) { return ReadSoundList(root, exists); });
}
