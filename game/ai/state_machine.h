// StateMachine: one soldier's finite state machine. A request (SetState) is only carried out at the
// start of the next Update, so the last request before an update wins and a state never changes in
// the middle of another state's callback. The exit callback runs before the next state is read, so
// an exit that asks for a different state redirects the change. Disabled, the machine freezes:
// neither its time nor its pending request moves until it is enabled again.
#pragma once
#include <functional>
#include <vector>

#include "game/ai/states.h"

class StateMachine {
public:
    using Function = std::function<void()>;

    explicit StateMachine(States::AIState numStates);

    void RegisterState(States::AIState state, Function onEnter, Function onUpdate, Function onExit);
    void SetState(States::AIState state);
    void Update();

    bool IsState(States::AIState state) const { return m_currentState == static_cast<int>(state); }
    int GetState() const { return m_currentState; }      // -1 before the first state
    int GetLastState() const { return m_lastState; }
    float GetStateTime() const { return m_time; }
    int StateCount() const { return static_cast<int>(m_onEnterFunc.size()); }

    static void Execute(const Function& f);
    void Disable() { m_enabled = false; }
    void Enable() { m_enabled = true; }
    void SetDebug(bool debug) { m_debug = debug; }

private:
    bool ValidIndex(int state) const { return state >= 0 && state < StateCount(); }

    int m_currentState = -1;
    int m_NextState = -1;
    int m_lastState = -1;
    bool m_debug = false;
    std::vector<Function> m_onEnterFunc;
    std::vector<Function> m_onExitFunc;
    std::vector<Function> m_onUpdateFunc;
    float m_time = 0.0f;
    bool m_enabled = true;
};
