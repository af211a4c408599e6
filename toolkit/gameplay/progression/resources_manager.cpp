/*
 * Holds named balances in memory and mirrors each change to the preferences. A resource must be
 * registered before use; the other operations look it up through Find, which logs an unknown id,
 * and changes go through Set, which stores and announces them.
 */
#include "toolkit/gameplay/progression/resources_manager.h"

#include "engine/base/log.h"
#include "toolkit/gameplay/economy/economy_math.h"
#include "toolkit/gameplay/save_keys/preferences_extension.h"

namespace QVGameplay {

// A repeated registration keeps the balance already held. The first one sends the loaded value, so
// listeners get a starting figure.
void ResourcesManager::RegisterResource(const std::string& resourceId) {
    if (m_resourcesValues.contains(resourceId)) {
        Log::Error("ResourcesManager: the resource \"", resourceId, "\" is registered already");
        return;
    }
    const int64_t value = PreferencesExtension::GetLong(PREFS_RESOURCE + resourceId, 0);
    m_resourcesValues.emplace(resourceId, value);
    ResourceValueChanged.Send(resourceId, value);
}

int64_t ResourcesManager::GetResource(std::string_view resourceId) const {
    // Find is not const because it hands out a writable slot; here the slot is only read.
    int64_t* slot = const_cast<ResourcesManager*>(this)->Find(resourceId, "GetResource");
    return slot ? *slot : 0;
}

void ResourcesManager::Add(std::string_view resourceId, int64_t value) {
    if (int64_t* slot = Find(resourceId, "Add")) Set(*slot, resourceId, SaturatingMultiplyAdd(*slot, 1, value));
}

void ResourcesManager::OverrideValue(std::string_view resourceId, int64_t newValue) {
    if (int64_t* slot = Find(resourceId, "OverrideValue")) Set(*slot, resourceId, newValue);
}

bool ResourcesManager::Purchase(std::string_view resourceId, int64_t cost) {
    int64_t* slot = Find(resourceId, "Purchase");
    // The balance may be spent to exactly 0: with 100 held, a cost of 100 passes and 101 is
    // refused with nothing changed.
    if (!slot || *slot < cost) return false;
    Set(*slot, resourceId, SaturatingMultiplyAdd(*slot, -1, cost));
    return true;
}

bool ResourcesManager::CanAfford(std::string_view resourceId, int64_t cost) const {
    return GetResource(resourceId) >= cost;
}

int64_t* ResourcesManager::Find(std::string_view resourceId, const char* operation) {
    const auto found = m_resourcesValues.find(resourceId);
    if (found == m_resourcesValues.end()) {
        Log::Error("ResourcesManager.", operation, ": no resource \"", resourceId, "\" is registered");
        return nullptr;
    }
    return &found->second;
}

void ResourcesManager::Set(int64_t& slot, std::string_view resourceId, int64_t value) {
    const std::string id(resourceId);
    // Stored and updated before the signal, so a listener that asks for the balance reads the new
    // one.
    PreferencesExtension::SetLong(PREFS_RESOURCE + id, value);
    slot = value;
    ResourceValueChanged.Send(id, value);
}

}  // namespace QVGameplay
