#include "game/ai/ai_simple_states.h"

#include "game/flow/gameplay_events.h"

void AIIdleState::OnEnter() {
    if (m_listening) return;
    GameplayEvents::BattleStartEvent.Subscribe<&AIIdleState::HandleBattleStart>(this);
    m_listening = true;
}

void AIIdleState::OnExit() {
    if (!m_listening) return;
    GameplayEvents::BattleStartEvent.Unsubscribe<&AIIdleState::HandleBattleStart>(this);
    m_listening = false;
}

// An enemy killed while still idle never exits the state; its registration goes with it.
void AIIdleState::OnDestroy() { OnExit(); }

void AIIdleState::HandleBattleStart() { Request(States::AIState::SEARCHING); }
