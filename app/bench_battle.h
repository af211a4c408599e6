// BenchBattle: `--headless --bench` plays the game's own level with the largest army the upgrades
// allow (the pencil draws every weapon, as a player would) against a full enemy stage, on to the
// castle's collapse, and prints one JSON line of timings. `--soldiers N` makes it a stress battle
// of N soldiers on the first stage. Progress lives in a throw-away data folder unless --data-dir
// names one, so that a benchmark never touches the player's save.
#pragma once
#include <chrono>
#include <string>

#include "app/options.h"

class Application;
class PhaseClock;

namespace BenchBattle {

constexpr int FULL_ENEMY_STAGE = 14;   // a stage template's enemy spawn points

// A fresh folder under the temporary directory; empty when none could be made.
std::string MakeDataDir();
int Run(Application& app, const Options& options, PhaseClock& phases, std::chrono::steady_clock::time_point started);

}  // namespace BenchBattle
