/*
 * Reads the system clock, or, once overridden, a chosen epoch plus the unscaled game time elapsed
 * since the override. The epoch and its starting reading are stored together, so a further
 * override restarts the count from the new moment.
 */
#include "engine/base/utc_clock.h"

#include <chrono>
#include <cmath>

#include "engine/base/game_clock.h"

namespace {
bool s_overridden = false;
int64_t s_epoch = 0;
double s_unscaledAtOverride = 0.0;
uint64_t s_overrides = 0;
}  // namespace

namespace UtcClock {

double Now() {
    if (s_overridden) {
        return static_cast<double>(s_epoch) + (GameClock::Current().UnscaledTime() - s_unscaledAtOverride);
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// floor keeps moments before 1970 in order: -0.5 becomes -1, where a cast alone would give 0.
int64_t NowSeconds() { return static_cast<int64_t>(std::floor(Now())); }

void Override(int64_t epochSeconds) {
    s_overridden = true;
    s_epoch = epochSeconds;
    s_unscaledAtOverride = GameClock::Current().UnscaledTime();
    ++s_overrides;
}

void ClearOverride() { s_overridden = false; }
bool IsOverridden() { return s_overridden; }
uint64_t OverrideCount() { return s_overrides; }
int64_t OverriddenEpoch() { return s_epoch; }

}  // namespace UtcClock
