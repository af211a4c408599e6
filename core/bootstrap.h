// Bootstrap: the start-up component, one per process. The first one to wake starts the core
// services (save store loaded from the device, lifecycle saves, input, Lanthorn's core access)
// and then audio and haptics; before the first frame's updates it activates the objects of its
// start-up list one by one in the given order, so each manager's Init runs when its object wakes,
// after every manager before it. The listed objects are made inactive and wait for their turn.
// Objects listed after the list has run are activated at once, in the order given. A second
// Bootstrap removes its own object.
#pragma once
#include <vector>

#include "core/base_behaviour.h"

namespace QVCore {

class Bootstrap final : public BaseBehaviour {
public:
    static Bootstrap* Current();

    // Appends objects to the start-up list (activated in this order).
    void AddToStartUpList(const std::vector<GameObject*>& objects);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ActivateStartUpList();

    std::vector<Ref<GameObject>> m_startUpList;
    bool m_listRan = false;
    bool m_activating = false;
};

}  // namespace QVCore
