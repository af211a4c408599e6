// sounds.json: the sound list, every entry of AudioSoundList exactly once, each naming one of the
// game's own WAV files (without ".wav") and the volume it plays at.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "game/data/data_reader.h"
#include "toolkit/audio/audio_sound_list.h"

using SoundExists = std::function<bool(std::string_view clip)>;

// A sound exists when the synthesiser wrote it into the sound folder.
bool SoundInSoundFolder(std::string_view clip);

std::vector<QVAudio::SoundEntryData> ReadSoundList(DataValue root, const SoundExists& exists);
DataResult<std::vector<QVAudio::SoundEntryData>> ParseSoundList(std::string_view text, std::string_view fileName,
                                                                const SoundExists& exists = SoundInSoundFolder);
