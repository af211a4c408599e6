/*
 * Keeps the callbacks in three parallel lists indexed by the state's number and drives them from
 * Update. A request only stores a number; Update compares it with the current state, runs exit and
 * enter if they differ, then runs the current state's update callback.
 */
#include "game/ai/state_machine.h"

#include "engine/base/game_clock.h"
#include "engine/base/log.h"

namespace States {

std::string_view Name(AIState state) {
    switch (state) {
        case AIState::IDLE: return "IDLE";
        case AIState::WAITING_FOR_WEAPON: return "WAITING_FOR_WEAPON";
        case AIState::SEARCHING: return "SEARCHING";
        case AIState::MOVE: return "MOVE";
        case AIState::ATTACK: return "ATTACK";
        case AIState::DEAD: return "DEAD";
        case AIState::CASTLE_DESTROY: return "CASTLE_DESTROY";
        case AIState::NUM_STATES: break;
    }
    return "NONE";
}

}  // namespace States

StateMachine::StateMachine(States::AIState numStates) {
    // The argument is a count, so valid states are the values below it; a negative one gives a
    // machine with no states.
    const size_t count = static_cast<size_t>(std::max(0, static_cast<int>(numStates)));
    m_onEnterFunc.resize(count);
    m_onExitFunc.resize(count);
    m_onUpdateFunc.resize(count);
}

void StateMachine::RegisterState(States::AIState state, Function onEnter, Function onUpdate, Function onExit) {
    const int index = static_cast<int>(state);
    if (!ValidIndex(index)) {
        Log::Error("state ", index, " is outside this machine's ", StateCount(), " states");
        return;
    }
    // Registering a state again replaces its callbacks. An empty function is allowed, since
    // Execute skips it instead of letting the call throw.
    m_onEnterFunc[static_cast<size_t>(index)] = std::move(onEnter);
    m_onUpdateFunc[static_cast<size_t>(index)] = std::move(onUpdate);
    m_onExitFunc[static_cast<size_t>(index)] = std::move(onExit);
}

void StateMachine::SetState(States::AIState state) {
    const int next = static_cast<int>(state);
    if (m_debug) Log::Info("SET From ", m_currentState, " to ", next);
    m_NextState = next;
}

void StateMachine::Execute(const Function& f) {
    if (f) f();
}

void StateMachine::Update() {
    if (!m_enabled) return;
    m_time += Time::DeltaTime();
    // Asking for the state already running does nothing: no exit, no enter and no reset of the
    // time.
    if (m_currentState != m_NextState) {
        if (ValidIndex(m_currentState)) Execute(m_onExitFunc[static_cast<size_t>(m_currentState)]);
        m_lastState = m_currentState;
        m_currentState = m_NextState;
        if (ValidIndex(m_currentState)) Execute(m_onEnterFunc[static_cast<size_t>(m_currentState)]);
        // Reset after the enter callback, which therefore still sees the previous state's time,
        // while the first update callback below sees 0.
        m_time = 0.0f;
    }
    if (ValidIndex(m_currentState)) Execute(m_onUpdateFunc[static_cast<size_t>(m_currentState)]);
}
