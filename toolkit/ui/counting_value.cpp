/*
 * Steps at once, redraws only if the number moved, then waits, without end.
 */
#include "toolkit/ui/counting_value.h"

namespace QVGameplay {

Routine CountingValue::Run(float delaySeconds, std::function<void()> redraw) {
    for (;;) {
        if (Step()) redraw();
        co_await Seconds(delaySeconds);
    }
}

}  // namespace QVGameplay
