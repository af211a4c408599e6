// UtcClock: wall-clock time in seconds since 1970. The automation driver can set it to any moment
// (to test time spent away); from then on it moves with the game's unscaled time, so a headless
// run that steps one simulated hour sees one hour pass on this clock too.
#pragma once
#include <cstdint>

namespace UtcClock {

int64_t NowSeconds();
double Now();
void Override(int64_t epochSeconds);
void ClearOverride();
bool IsOverridden();
// Counts the overrides so far (a replay records each one) and gives the last one's moment.
uint64_t OverrideCount();
int64_t OverriddenEpoch();

}  // namespace UtcClock
