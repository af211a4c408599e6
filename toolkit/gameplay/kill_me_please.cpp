/*
 * Schedules the object's destruction once, from either Awake or Start as m_onAwake selects.
 */
#include "toolkit/gameplay/kill_me_please.h"

#include "engine/scene/scene.h"

namespace QVGameplay {

void KillMePlease::Awake() {
    if (m_onAwake) Destroy(&GetGameObject(), m_killTime);
}

void KillMePlease::Start() {
    if (!m_onAwake) Destroy(&GetGameObject(), m_killTime);
}

}  // namespace QVGameplay
