#include "toolkit/gameplay/execute_on_trigger.h"

namespace QVGameplay {

// Whatever entered, and whichever physics noticed it, the answer is the same.
void ExecuteOnTrigger::OnTriggerEnter(Collider&) { m_events.Send(); }

}  // namespace QVGameplay
