/*
 * Hands the machine three lambdas that capture this component, so it must stay alive for as long
 * as the machine may call them.
 */
#include "game/ai/ai_base_state.h"

#include "game/army/soldier_base.h"

void AiBaseState::RegisterState(SoldierBase* controller, States::AIState state, StateMachine* stateMachine) {
    m_stateMachine = stateMachine;
    m_parentController = controller;
    stateMachine->RegisterState(state, [this] { OnEnter(); }, [this] { OnUpdate(); }, [this] { OnExit(); });
}

SoldierBase* AiBaseState::Soldier() const { return m_parentController.Get(); }
