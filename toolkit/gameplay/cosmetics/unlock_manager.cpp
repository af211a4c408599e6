/*
 * Keeps the owned, skipped, seen and equipped cosmetics in memory and copies them to the save
 * store. ConfigureSystem has to run first, since it loads the lists and sets the sub-key that Save
 * writes under. Later changes check the id, update the lists and save; equipping, unlocking and
 * skipping also send a signal that all instances share.
 */
#include "toolkit/gameplay/cosmetics/unlock_manager.h"

#include <algorithm>

#include "core/qorvin.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay_submodule.h"

using QVCore::Qorvin;
using Keys = BucketGameplaySubmodule;

namespace QVGameplay {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Takes out one entry only, so an id that was seen twice is still in the list once afterwards.
void RemoveFirst(std::vector<std::string>& list, const std::string& id) {
    const auto at = std::find(list.begin(), list.end(), id);
    if (at != list.end()) list.erase(at);
}

}  // namespace

UnlockManager::StringDelegate& UnlockManager::CosmeticEquipped() {
    static StringDelegate s_signal;
    return s_signal;
}

UnlockManager::StringDelegate& UnlockManager::CosmeticUnlocked() {
    static StringDelegate s_signal;
    return s_signal;
}

UnlockManager::StringDelegate& UnlockManager::CosmeticSkipped() {
    static StringDelegate s_signal;
    return s_signal;
}

void UnlockManager::ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey) {
    m_defaultCosmetic = defaultCosmetic;
    m_subKey = subKey;
    m_seenCosmetics = Qorvin::GetList(Keys::SEEN_COSMETICS, subKey);
    m_unlockedItems = Qorvin::GetList(Keys::UNLOCKED_ITEMS, subKey);
    // An empty unlocked list is what marks a first run, as the default item is saved there from
    // then on.
    if (!m_unlockedItems.empty()) {
        m_currentCosmeticItem = Qorvin::GetString(Keys::CURRENT_COSMETIC_ITEM, defaultCosmetic, subKey);
    } else {
        m_unlockedItems = {defaultCosmetic};
        m_currentCosmeticItem = defaultCosmetic;
        m_seenCosmetics.push_back(defaultCosmetic);
        Save();
    }
    m_skippedItems = Qorvin::GetList(Keys::SKIPPED_ITEMS, subKey);
}

void UnlockManager::UnlockItemWithClientID(const std::string& clientID, bool equip) {
    if (clientID.empty() || HasUnlockedItem(clientID)) return;
    m_unlockedItems.push_back(clientID);
    // Equip refuses an item that is not owned, so the id has to be in the list already. Its signal
    // therefore goes out before CosmeticUnlocked.
    if (equip) Equip(clientID);
    // Skipping adds to this list too: an item skipped once and unlocked later raises
    // GetSeenCosmeticCount by two.
    m_seenCosmetics.push_back(clientID);
    CosmeticUnlocked().Send(clientID);
    Save();
}

void UnlockManager::Equip(const std::string& clientID) {
    if (!HasUnlockedItem(clientID)) return;
    m_currentCosmeticItem = clientID;
    CosmeticEquipped().Send(clientID);
    Save();
}

void UnlockManager::RemoveUnlock(const std::string& clientID) {
    if (!HasUnlockedItem(clientID)) return;
    RemoveFirst(m_unlockedItems, clientID);
    Save();
}

void UnlockManager::SkipItemWithClientID(const std::string& clientID) {
    if (!clientID.empty() && !HasUnlockedItem(clientID)) {
        m_skippedItems.push_back(clientID);
        m_seenCosmetics.push_back(clientID);
        CosmeticSkipped().Send(clientID);
    }
    // Runs even when the id was refused, so a call always writes the current lists.
    Save();
}

void UnlockManager::ClearSkippedItems() {
    m_skippedItems.clear();
    Save();
}

void UnlockManager::RemoveFromSeenCosmetics(const std::string& clientID) { RemoveFirst(m_seenCosmetics, clientID); }

bool UnlockManager::HasUnlockedItem(const std::string& clientID) const {
    return !clientID.empty() && Contains(m_unlockedItems, clientID);
}

bool UnlockManager::HasSkippedItem(const std::string& clientID) const {
    return !clientID.empty() && Contains(m_skippedItems, clientID);
}

// Writes all four values each time, so a change made without saving, as in
// RemoveFromSeenCosmetics, goes out with the next one that saves.
void UnlockManager::Save() const {
    Qorvin::SetList(Keys::UNLOCKED_ITEMS, m_unlockedItems, m_subKey);
    Qorvin::SetString(Keys::CURRENT_COSMETIC_ITEM, m_currentCosmeticItem, m_subKey);
    Qorvin::SetList(Keys::SKIPPED_ITEMS, m_skippedItems, m_subKey);
    Qorvin::SetList(Keys::SEEN_COSMETICS, m_seenCosmetics, m_subKey);
    Qorvin::Save();
}

}  // namespace QVGameplay
