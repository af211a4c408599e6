/*
 * Keeps the first component to wake in s_bootstrap and lets only that one start the services in
 * Awake and run the list in Start. AddToStartUpList fills m_startUpList, and ActivateStartUpList
 * wakes the objects from there and empties it. m_listRan decides whether an added object is put to
 * sleep to wait or goes straight on.
 */
#include "core/bootstrap.h"

#include "core/core_services.h"
#include "engine/base/log.h"
#include "engine/device/prefs_store.h"
#include "engine/scene/scene.h"

namespace QVCore {
namespace {
Ref<Bootstrap> s_bootstrap;
}  // namespace

Bootstrap* Bootstrap::Current() { return s_bootstrap.Get(); }

void Bootstrap::Awake() {
    if (Bootstrap* first = s_bootstrap.Get(); first && first != this) {
        Log::Info("a second Bootstrap on \"", GetGameObject().Name(), "\" removed its object");
        Destroy(&GetGameObject());
        return;
    }
    s_bootstrap = this;
    CoreServices::Start(PrefsStore::Current());
    CoreServices::StartFeedback(GetGameObject());
}

void Bootstrap::Start() {
    // Keeps a Bootstrap that lost in Awake from running a list of its own.
    if (s_bootstrap.Get() != this) return;
    m_listRan = true;
    ActivateStartUpList();
}

void Bootstrap::AddToStartUpList(const std::vector<GameObject*>& objects) {
    for (GameObject* object : objects) {
        if (!m_listRan) object->SetActive(false);
        m_startUpList.emplace_back(object);
    }
    if (m_listRan) ActivateStartUpList();
}

void Bootstrap::ActivateStartUpList() {
    // An object's Init may list more objects; they join the end of the list and run after these.
    if (m_activating) return;
    m_activating = true;
    for (size_t i = 0; i < m_startUpList.size(); ++i) {
        // A copy, since an Init that lists more objects can reallocate the vector while this one
        // is being activated.
        const Ref<GameObject> object = m_startUpList[i];
        if (object) object->SetActive(true);
    }
    m_startUpList.clear();
    m_activating = false;
}

void Bootstrap::OnDestroy() {
    // Only the holder lets go; the end of a duplicate must leave the first one in place.
    if (s_bootstrap.Get() == this) s_bootstrap.Reset();
    BaseBehaviour::OnDestroy();
}

}  // namespace QVCore
