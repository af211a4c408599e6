/*
 * Holds the core services in one process-wide Services record and starts and ends them in a fixed
 * order. The project's buckets and feedback starter are parked in the record beforehand. Start
 * builds the save store with those buckets, then the notices, the core UI and the input
 * controller, and hands store, UI and controller to Lanthorn. StartFeedback does nothing until
 * Start has run. Each of the two starts runs once, until ShutDown puts a blank record in place.
 */
#include "core/core_services.h"

#include "core/application_notices.h"
#include "core/input_controller.h"
#include "core/lanthorn.h"
#include "core/ui/core_ui.h"
#include "engine/scene/scene.h"
#include "engine/base/log.h"

namespace QVCore::CoreServices {
namespace {

struct Services {
    std::unique_ptr<SaveDataManager::IDelegate> projectBuckets;
    std::unique_ptr<SaveDataManager> saveStore;
    std::unique_ptr<ApplicationNotices> notices;
    std::unique_ptr<QVInputController> input;
    std::unique_ptr<FeedbackServices> feedback;
    bool started = false;
    bool feedbackStarted = false;
};

// Never destroyed: the services hold links into other statics (the lifecycle signals), whose
// order of destruction at exit is not ours to choose.
Services& State() {
    static Services* s_services = new Services;
    return *s_services;
}

}  // namespace

void SetProjectBuckets(std::unique_ptr<SaveDataManager::IDelegate> projectBuckets) {
    if (State().started) {
        Log::Error("core services: the project's buckets came after start-up and were not added");
        return;
    }
    State().projectBuckets = std::move(projectBuckets);
}

void SetFeedbackServices(std::unique_ptr<FeedbackServices> feedback) {
    if (State().feedbackStarted) {
        Log::Error("core services: audio and haptics came after start-up and were not started");
        return;
    }
    State().feedback = std::move(feedback);
}

void StartFeedback(GameObject& startUpObject) {
    Services& s = State();
    if (s.feedbackStarted || !s.started) return;
    // Set even when no feedback was handed over, so that a late SetFeedbackServices is refused
    // with an error instead of being kept and never started.
    s.feedbackStarted = true;
    if (s.feedback) s.feedback->Start(startUpObject);
}

void Start(PrefsStore* prefs) {
    Services& s = State();
    if (s.started) return;
    s.started = true;
    if (prefs) {
        s.saveStore = std::make_unique<SaveDataManager>(*prefs, SF_APP_VERSION);
        s.saveStore->Initialise(s.projectBuckets.get());
    } else {
        Log::Error("core services: no preferences store is open; nothing will be saved this run");
    }
    // Null when no preferences store is open; the callback below copies the pointer and tests it
    // at each notice.
    SaveDataManager* store = s.saveStore.get();
    s.notices = std::make_unique<ApplicationNotices>([store] {
        if (store) store->Save();
    });
    CoreUI* coreUI = nullptr;
    if (Scene::HasCurrent()) {
        coreUI = Scene::Current().CreateGameObject(CoreUI::OBJECT_NAME)->AddComponent<CoreUI>();
    } else {
        Log::Error("core services: no scene is open; the core UI (pop-ups, back key) is absent this run");
    }
    s.input = std::make_unique<QVInputController>();
    // Comes last because the core access is made once and keeps the pointers it is given here.
    Lanthorn::Instance().InitialiseCoreLanthorn(store, coreUI, s.input.get());
}

bool Started() { return State().started; }

void ShutDown() {
    // Comes first so that no access is left pointing at the services freed below.
    Lanthorn::Instance().Reset();
    State().feedback.reset();   // before the save store its managers read
    // Clears both flags too, so Start can run again; the buckets and feedback must then be handed
    // over anew.
    State() = Services{};
}

SaveDataManager* SaveStore() { return State().saveStore.get(); }

}  // namespace QVCore::CoreServices
