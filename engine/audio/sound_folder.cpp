/*
 * Joins the folder given by SF_SOUND_DIR, a sound's name and ".wav" into a path.
 */
#include "engine/audio/sound_folder.h"

namespace SoundFolder {

const std::string& Path() {
    static const std::string s_path = SF_SOUND_DIR;
    return s_path;
}

std::string SoundPath(std::string_view name) { return Path() + "/" + std::string(name) + ".wav"; }

}  // namespace SoundFolder
