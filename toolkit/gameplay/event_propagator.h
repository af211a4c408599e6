// EventPropagator: a landing point for animation events, which can carry one string. Whatever is
// connected to its event hears the string passed on.
#pragma once
#include <string>

#include "engine/base/signal.h"
#include "engine/scene/component.h"

class EventPropagator final : public Component {
public:
    using StringEvent = Signal<const std::string&>;

    StringEvent& Event() { return m_event; }
    void PropagateEvent(const std::string& eventName) { m_event.Send(eventName); }

private:
    StringEvent m_event;
};
