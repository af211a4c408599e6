// CountingValue: the number a counter shows on its way to a new value. Each step covers a part of
// the distance left (the distance divided by the counter's speed, cut toward zero) and never less
// than one, so a counter eases in and finishes with steps of one exactly on the target. A new
// value while counting first jumps the shown number to the old target, so every change is seen
// to run from the previous value to the new one.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/routine.h"

namespace QVGameplay {

struct CountingValue {
    int64_t value = 0;         // the target
    int64_t followValue = 0;   // shown now
    int valueInterpSpeed = 4;  // must be at least 1

    void Set(int64_t newValue, bool animate) {
        if (!animate) {
            followValue = newValue;
        } else if (newValue != value) {
            followValue = value;
        }
        value = newValue;
    }
    // One step; false when the shown number was already on the target.
    bool Step() {
        if (followValue == value) return false;
        const int64_t rest = value - followValue;
        int64_t delta = rest / valueInterpSpeed;
        if (delta == 0) delta = rest > 0 ? 1 : -1;
        followValue += delta;
        return true;
    }
    // The counter's life-long routine: a step, a redraw when it moved, then a wait of
    // delaySeconds of game time. The owner starts it; it must outlive the routine.
    Routine Run(float delaySeconds, std::function<void()> redraw);
};

}  // namespace QVGameplay
