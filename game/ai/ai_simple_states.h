// The states that wait: an enemy idles until the battle starts and then searches; a friendly
// waits for its weapon until the battle start forces it on; a dead soldier waits to be removed.
#pragma once
#include "game/ai/ai_base_state.h"

class AIIdleState final : public AiBaseState {
public:
    void OnEnter() override;
    void OnExit() override;
    void OnDestroy() override;

private:
    void HandleBattleStart();
    bool m_listening = false;
};

class AIWaitingState final : public AiBaseState {};

class AIDeadState final : public AiBaseState {};
