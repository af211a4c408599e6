// ExecuteOnTrigger: runs its event whenever anything at all enters its object's trigger volume.
#pragma once
#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace QVGameplay {

class ExecuteOnTrigger final : public Component {
public:
    Signal<>& Events() { return m_events; }
    void OnTriggerEnter(Collider& other) override;

private:
    Signal<> m_events;
};

}  // namespace QVGameplay
