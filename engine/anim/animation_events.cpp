/*
 * Keeps one table from method name to receivers and passes an animation event to an object's
 * components through it. A receiver returning false was registered for another kind of component
 * and is not counted.
 */
#include "engine/anim/animation_events.h"

#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

namespace {
std::unordered_map<std::string, std::vector<AnimationEvents::Receiver>>& Table() {
    static std::unordered_map<std::string, std::vector<AnimationEvents::Receiver>> s_table;
    return s_table;
}
}  // namespace

namespace AnimationEvents {

void RegisterReceiver(const std::string& method, Receiver receiver) { Table()[method].push_back(std::move(receiver)); }

int Dispatch(GameObject& object, const AnimationEvent& event) {
    int received = 0;
    if (auto found = Table().find(event.method); found != Table().end()) {
        // A snapshot of the components: a receiver may add or remove some.
        std::vector<Ref<Component>> components;
        for (const auto& c : object.Components()) components.emplace_back(c.get());
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            // An earlier receiver may have destroyed this component since the snapshot, so it is
            // looked at again just before use.
            if (!c || c->IsBeingDestroyed()) continue;
            // The count is per accepted call: two components that both take the event give 2.
            for (const Receiver& receiver : found->second) received += receiver(*c, event) ? 1 : 0;
        }
    }
    if (received == 0) Log::Error("AnimationEvent \"", event.method, "\" on \"", object.Name(), "\" has no receiver");
    return received;
}

}  // namespace AnimationEvents
