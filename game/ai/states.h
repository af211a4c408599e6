// The AI states every soldier's machine is keyed by. The values are fixed: saved nowhere, but the
// driver reports them by name and the machine sizes its tables with NUM_STATES.
#pragma once
#include <string_view>

namespace States {

enum class AIState : int {
    IDLE = 0,
    WAITING_FOR_WEAPON = 1,
    SEARCHING = 2,
    MOVE = 3,
    ATTACK = 4,
    DEAD = 5,
    CASTLE_DESTROY = 6,
    NUM_STATES = 7,
};

std::string_view Name(AIState state);   // "WAITING_FOR_WEAPON"; "NONE" for -1 or an unknown value

}  // namespace States
