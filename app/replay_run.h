// --replay: reads a recorded battle and plays it. Headless, it plays as fast as the machine allows
// and prints one JSON line (the battle as played and as recorded, and whether they are the same);
// in a window it skips to the battle without drawing, then shows it at the recorded pace, and with
// --record also writes it as an animated PNG. The exit status is 1 when the battle did not end as
// recorded, 2 when the file was refused.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/replay/replay.h"

class Application;
class GlRenderer;
class ReplayPlayer;

// The file's replay, or nothing with error saying why it was refused (naming the file).
std::optional<Replay> LoadReplay(const std::string& path, std::string& error);

// A playback's saved values live in a folder of their own, made from the recording (and removed
// by the caller at the end), so that playing a battle never touches the player's progress. Empty,
// with the reason on stderr, when it cannot be made.
std::string MakeThrowawayDataDir(const Replay& replay);

// Prints the playback's JSON line (frames played, in wall seconds); answers whether the battle
// ended as recorded.
bool PrintReplaySummary(const ReplayPlayer& player, const Replay& replay, int64_t frames, double wall);

int RunReplay(Application& app, ReplayPlayer& player, const Replay& replay, GlRenderer* window, const Options& options);
