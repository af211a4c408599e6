// SoundFolder: where the game's own sounds are. The synthesiser writes them into the build tree at
// build time, and the build tells the code that folder; SoundPath names one sound in it.
#pragma once
#include <string>
#include <string_view>

namespace SoundFolder {
const std::string& Path();
std::string SoundPath(std::string_view name);   // "coin" -> ".../coin.wav"
}  // namespace SoundFolder
