/*
 * Chains the object's movements through callbacks. PlayNext steps the index, uses up the time
 * offset and starts one movement; when that movement calls back with its leftover time, this
 * becomes the new offset and PlayNext runs again. Awake must have gathered the movements first.
 */
#include "toolkit/gameplay/pattern.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

namespace QVGameplay {

void Pattern::Awake() {
    m_movements.clear();
    for (PatternMovement* movement : GetGameObject().GetComponents<PatternMovement>()) m_movements.emplace_back(movement);
}

void Pattern::Start() {
    if (m_playOnStart) PlayNext();
}

bool Pattern::HasDuration(const PatternMovement* movement) {
    return movement && movement->Duration() > 0.0f && std::isfinite(movement->Duration());
}

bool Pattern::HasPlayableMovement() const {
    for (const Ref<PatternMovement>& movement : m_movements) {
        if (HasDuration(movement.Get())) return true;
    }
    return false;
}

void Pattern::StepIndex() {
    const int count = static_cast<int>(m_movements.size());
    if (!m_backWards) {
        if (++m_current < count) return;
        if (m_pingpong) {
            // The index stays on the last movement, so it is played again in the other direction.
            m_backWards = true;
            m_current = count - 1;
        } else {
            m_current = 0;
        }
    } else if (--m_current < 0) {
        m_current = 0;
        m_backWards = false;
    }
}

void Pattern::PlayNext() { PlayNext(false); }

void Pattern::PlayNext(bool chained) {
    const std::string& name = GetGameObject().Name();
    // The loop below leaves only by starting a movement, so at least one must have a duration.
    if (!HasPlayableMovement()) {
        Log::Error("Pattern on \"", name, "\": none of its ", m_movements.size(),
                   " movements has a duration above 0; the pattern does not play");
        return;
    }
    float offset = m_timeOffset;
    if (!std::isfinite(offset)) {
        Log::Error("Pattern on \"", name, "\": time offset ", offset, " refused; starting from 0");
        offset = 0.0f;
    }
    for (;;) {
        StepIndex();
        PatternMovement* movement = m_movements[m_current].Get();
        if (!HasDuration(movement)) continue;
        const float duration = movement->Duration();
        if (offset < 0.0f) {
            // Time before this movement: take it from the end of the same movement's pass.
            offset += duration;
            // Undoes the step so that the next StepIndex lands on the same movement: offset -0.5
            // with duration 2 becomes 1.5, and that movement starts there.
            m_current += m_backWards ? 1 : -1;
            continue;
        }
        if (offset >= duration) {
            // With durations 2 and 4, an offset of 5 skips the first movement and starts the
            // second at 3.
            const float left = offset - duration;
            // Floats near 1e9 are 64 apart, so taking off 0.5 changes nothing and the loop would
            // never end.
            if (left == offset) {   // too small a step to ever wear the offset down
                Log::Error("Pattern on \"", name, "\": time offset ", offset, " is too large; starting from 0");
                offset = 0.0f;
            } else {
                offset = left;
                continue;
            }
        }
        const Ref<Pattern> self(this);
        auto next = [self](float leftOver) {
            // The movement may call back later, so the pattern is held by Ref and tested before
            // use.
            if (!self) return;
            self->m_timeOffset = leftOver;
            self->PlayNext(true);
        };
        if (m_backWards) {
            movement->PlayBackwards(next, offset, m_speedMultiplier);
        } else {
            movement->Play(next, offset, m_speedMultiplier);
        }
        if (chained) movement->HoldForThisFrame();
        return;
    }
}

void Pattern::StopPattern() {
    // The index is -1 until something has played, so there is nothing to stop.
    if (m_current < 0 || m_current >= static_cast<int>(m_movements.size())) return;
    if (PatternMovement* movement = m_movements[m_current].Get()) movement->Stop(false);
}

}  // namespace QVGameplay
