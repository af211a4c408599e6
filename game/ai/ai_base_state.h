// AiBaseState: the base of every AI state component. A state sits on its soldier's object and
// binds its own OnEnter, OnUpdate and OnExit (the most derived ones) into the soldier's machine
// under one AIState value. It may be registered again into a new machine (a survivor moving on to
// the next stage gets a fresh one); its links then point at the new machine.
#pragma once
#include "engine/scene/component.h"
#include "game/ai/state_machine.h"

class SoldierBase;

class AiBaseState : public Component {
public:
    static constexpr float THINKING_TIME = 0.25f;   // the searching pause, seconds

    virtual void RegisterState(SoldierBase* controller, States::AIState state, StateMachine* stateMachine);
    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}

protected:
    SoldierBase* Soldier() const;
    StateMachine* Machine() const { return m_stateMachine; }
    void Request(States::AIState state) { m_stateMachine->SetState(state); }

private:
    Ref<SoldierBase> m_parentController;
    StateMachine* m_stateMachine = nullptr;   // owned by the soldier, which outlives its states' calls
};
