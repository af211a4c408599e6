/*
 * Builds and drops the three access objects and forwards the core access's calls to the services
 * behind it. CoreAccess holds plain pointers to the save store and the input controller and a Ref
 * to the core UI, and owns none of them. Each forwarding body tests its own service first: a read
 * falls back to a default, a write is dropped and a pointer query answers false. Callers come
 * through Instance and Core, which gives null until InitialiseCoreLanthorn has run and again after
 * Reset.
 */
#include "core/lanthorn.h"

#include "core/input_controller.h"
#include "core/save/save_data_manager.h"
#include "core/ui/core_ui.h"
#include "engine/base/log.h"

namespace QVCore {

Lanthorn& Lanthorn::Instance() {
    static Lanthorn s_instance;
    return s_instance;
}

void Lanthorn::InitialiseCoreLanthorn(SaveDataManager* saveDataManager, CoreUI* coreUI, QVInputController* inputController) {
    // The first access stays in place, so a pointer already taken from Core() remains valid. A new
    // set-up needs Reset first.
    if (m_coreAccess) {
        Log::Error("Lanthorn: the core access exists already; the second set-up was ignored");
        return;
    }
    m_coreAccess = std::make_unique<CoreAccess>(saveDataManager, coreUI, inputController);
}

void Lanthorn::InitialiseAudioLanthorn(QVAudio::AudioManager* audioManager) {
    // Unlike the other two set-ups, a second call frees the earlier access, so ask Audio() afresh
    // rather than keeping its pointer.
    m_audioAccess = std::make_unique<AudioAccess>(audioManager);
}

void Lanthorn::InitialiseHapticsLanthorn(QVHaptics::Haptics::HapticsManager* hapticsManager) {
    // The existing access keeps its first manager even when a different one is passed in.
    if (m_hapticsAccess) {
        Log::Error("Lanthorn: the haptics access exists already; the second set-up was ignored");
        return;
    }
    m_hapticsAccess = std::make_unique<HapticsAccess>(hapticsManager);
}

void Lanthorn::Reset() {
    // Frees the access objects only; the services and managers they point to belong to others.
    // Core(), Audio() and Haptics() give null from here until the next set-up.
    m_audioAccess.reset();
    m_coreAccess.reset();
    m_hapticsAccess.reset();
}

Lanthorn::CoreAccess::CoreAccess(SaveDataManager* saveDataManager, CoreUI* coreUI, QVInputController* inputController)
    : m_saveDataManager(saveDataManager), m_coreUI(coreUI), m_inputController(inputController) {}

// --- core access: the save store -------------------------------------------------------------

int32_t Lanthorn::CoreAccess::GetInt(std::string_view bucketKey, int32_t defaultValue, std::string_view subKey) const {
    // The store takes the sub-key ahead of the default, the reverse of this method's own order.
    // With no store, a call with default 5 gives 5.
    return m_saveDataManager ? m_saveDataManager->GetIntInternal(bucketKey, subKey, defaultValue) : defaultValue;
}

bool Lanthorn::CoreAccess::GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetBoolInternal(bucketKey, subKey, defaultValue) : defaultValue;
}

float Lanthorn::CoreAccess::GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetFloatInternal(bucketKey, subKey, defaultValue) : defaultValue;
}

int64_t Lanthorn::CoreAccess::GetLong(std::string_view bucketKey, int64_t defaultValue, std::string_view subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetLongInternal(bucketKey, subKey, defaultValue) : defaultValue;
}

std::string Lanthorn::CoreAccess::GetString(std::string_view bucketKey, std::string_view defaultValue,
                                            std::string_view subKey) const {
    // The sub-key and the default are both string views, so swapping them would still compile and
    // would read under the wrong key. The fallback copies the default, so the result does not
    // depend on the caller's text staying alive.
    return m_saveDataManager ? m_saveDataManager->GetStringInternal(bucketKey, subKey, defaultValue)
                             : std::string(defaultValue);
}

std::vector<std::string> Lanthorn::CoreAccess::GetList(std::string_view bucketKey, std::string_view subKey) const {
    // There is no default argument for a list; an absent store gives an empty one.
    return m_saveDataManager ? m_saveDataManager->GetListInternal(bucketKey, subKey) : std::vector<std::string>{};
}

void Lanthorn::CoreAccess::SetInt(std::string_view bucketKey, int32_t value, std::string_view subKey) {
    // With no store the value is dropped without a message, and a later GetInt still gives its
    // default.
    if (m_saveDataManager) m_saveDataManager->SetIntInternal(bucketKey, subKey, value);
}

void Lanthorn::CoreAccess::SetBool(std::string_view bucketKey, bool value, std::string_view subKey) {
    if (m_saveDataManager) m_saveDataManager->SetBoolInternal(bucketKey, subKey, value);
}

void Lanthorn::CoreAccess::SetFloat(std::string_view bucketKey, float value, std::string_view subKey) {
    if (m_saveDataManager) m_saveDataManager->SetFloatInternal(bucketKey, subKey, value);
}

void Lanthorn::CoreAccess::SetLong(std::string_view bucketKey, int64_t value, std::string_view subKey) {
    if (m_saveDataManager) m_saveDataManager->SetLongInternal(bucketKey, subKey, value);
}

void Lanthorn::CoreAccess::SetString(std::string_view bucketKey, std::string value, std::string_view subKey) {
    if (m_saveDataManager) m_saveDataManager->SetStringInternal(bucketKey, subKey, std::move(value));
}

void Lanthorn::CoreAccess::SetList(std::string_view bucketKey, std::vector<std::string> list, std::string_view subKey) {
    if (m_saveDataManager) m_saveDataManager->SetListInternal(bucketKey, subKey, std::move(list));
}

void Lanthorn::CoreAccess::DeleteKey(std::string_view bucketKey, std::string_view subKey) {
    if (m_saveDataManager) m_saveDataManager->DeleteKey(bucketKey, subKey);
}

void Lanthorn::CoreAccess::SaveBucketData() {
    // No bucket key is passed on: the request goes to the store as a whole.
    if (m_saveDataManager) m_saveDataManager->Save();
}

// --- core access: the information pop-up -----------------------------------------------------

void Lanthorn::CoreAccess::ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText) {
    // The Ref is asked at each call because the core UI can go with its scene while this access
    // lives on; it then reads null.
    if (CoreUI* coreUI = m_coreUI.Get()) coreUI->ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}

// --- core access: pointer input --------------------------------------------------------------

bool Lanthorn::CoreAccess::GetMouseButtonDown(int fingerIndex) const {
    // The controller is asked only if it exists. Its own checks on the finger index and on
    // blocking pop-ups still apply after that.
    return m_inputController && m_inputController->GetMouseButtonDown(fingerIndex);
}

bool Lanthorn::CoreAccess::GetMouseButtonUp(int fingerIndex) const {
    return m_inputController && m_inputController->GetMouseButtonUp(fingerIndex);
}

bool Lanthorn::CoreAccess::GetMouseButton(int fingerIndex) const {
    return m_inputController && m_inputController->GetMouseButton(fingerIndex);
}

}  // namespace QVCore
