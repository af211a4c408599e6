// CoreServices: the core framework's services for the whole process: the save store with its
// buckets, the application notices that save it, the core UI (pop-ups, back key), the input
// controller, and Lanthorn's core access over them. The first start-up component starts them (Bootstrap); they outlive every scene.
// The project hands over its save buckets before that, with SetProjectBuckets.
#pragma once
#include <memory>

#include "core/save/save_data_manager.h"

class GameObject;
class PrefsStore;

namespace QVCore {

namespace CoreServices {

void SetProjectBuckets(std::unique_ptr<SaveDataManager::IDelegate> projectBuckets);

// Audio and haptics live above the core (toolkit/audio), so the project hands over how to start
// them; the start-up component starts them right after the core services, and ShutDown ends them.
class FeedbackServices {
public:
    virtual ~FeedbackServices() = default;
    virtual void Start(GameObject& startUpObject) = 0;
};
void SetFeedbackServices(std::unique_ptr<FeedbackServices> feedback);
void StartFeedback(GameObject& startUpObject);

// Creates and loads the save store over prefs (none: the save store is absent, and every read
// answers its default), hooks its saves to the lifecycle, and sets Lanthorn's core access.
void Start(PrefsStore* prefs);
bool Started();
// Unhooks and drops everything; for tests, which start the services many times in one process.
void ShutDown();

SaveDataManager* SaveStore();

}  // namespace CoreServices

}  // namespace QVCore
