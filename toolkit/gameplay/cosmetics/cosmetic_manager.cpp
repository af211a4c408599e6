/*
 * Answers questions about the authored items by combining their fixed list with the unlock state
 * held in UnlockManager. The constructor takes over the catalogue and finds the default item, and
 * Start then configures the unlock state. Unlocks and skips are checked against the list, passed
 * on, and followed by a test for whether every item has been seen. Cycling filters the list, finds
 * the equipped item's position in the result and steps from there, wrapping at the ends.
 */
#include "toolkit/gameplay/cosmetics/cosmetic_manager.h"

#include <algorithm>

#include "engine/base/log.h"

namespace QVGameplay {

namespace {

// Gives -1 for an id that is not in the list. The forward walks rely on this: Next turns -1 into
// 0, so an equipped item missing from the filtered list leads to its first item.
int PositionOf(const std::vector<CosmeticData>& list, const std::string& clientID) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].clientID == clientID) return static_cast<int>(i);
    }
    return -1;
}

// The next position after `at` in a list of `count`, round to the start.
int Next(int at, int count) { return at + 1 > count - 1 ? 0 : at + 1; }

}  // namespace

CosmeticManager::CosmeticManager(CosmeticCatalogue catalogue)
    : m_subKey(std::move(catalogue.subKey)), m_cosmetics(std::move(catalogue.cosmetics)) {
    // Searches the member because the catalogue's own vector has already been moved from. If the
    // default is not found, m_defaultCosmetic keeps an empty id, which Start tests for.
    const int at = PositionOf(m_cosmetics, catalogue.defaultCosmetic);
    if (at >= 0) m_defaultCosmetic = m_cosmetics[static_cast<size_t>(at)];
}

void CosmeticManager::Start() {
    // The loader guarantees a default; a manager built without one would unlock an empty id.
    if (m_defaultCosmetic.clientID.empty()) {
        Log::Error("CosmeticManager on \"", GetGameObject().Name(),
                   "\" has no default cosmetic among its items; the unlock state is not loaded");
        return;
    }
    m_cosmeticManager.ConfigureSystem(m_defaultCosmetic.clientID, m_subKey);
}

bool CosmeticManager::IsClientIDValid(const std::string& clientID) const {
    return !clientID.empty() && PositionOf(m_cosmetics, clientID) >= 0;
}

void CosmeticManager::UnlockItemWithClientID(const std::string& clientID, bool equip) {
    if (!IsClientIDValid(clientID)) {
        Log::Error(clientID, "  is not a valid unlock id");
        return;
    }
    m_cosmeticManager.UnlockItemWithClientID(clientID, equip);
    // Has to follow the change, so that the check reads the state this call leaves behind.
    CheckSeenCosmetics();
}

void CosmeticManager::SkipItemWithClientID(const std::string& clientID) {
    if (!IsClientIDValid(clientID)) {
        Log::Error(clientID, "  is not a valid client id to skip");
        return;
    }
    m_cosmeticManager.SkipItemWithClientID(clientID);
    CheckSeenCosmetics();
}

// Once every item has been offered, skipped ones may be offered again.
void CosmeticManager::CheckSeenCosmetics() {
    const int seen = m_cosmeticManager.GetSeenCosmeticCount();
    // The zero test matters for an empty list, where 0 seen would equal 0 items.
    if (seen == 0 || seen != static_cast<int>(m_cosmetics.size())) return;
    for (const CosmeticData& item : m_cosmetics) {
        if (m_cosmeticManager.HasSkippedItem(item.clientID)) m_cosmeticManager.RemoveFromSeenCosmetics(item.clientID);
    }
    // Cleared only after the loop, which needs the skipped marks to know which items to take out
    // of the seen ones. Items that were not skipped stay seen.
    m_cosmeticManager.ClearSkippedItems();
}

// One less than the list but at least 1: 9 items give 8, while 1 or 0 give 1. The cast comes
// before the subtraction, so an empty list yields -1 and not a huge unsigned number.
int CosmeticManager::NumberOfCosmetics() const { return std::max(static_cast<int>(m_cosmetics.size()) - 1, 1); }

// Returns copies in authored order. An index into the result is a position in the filtered list,
// so it fits only the same flag and an unchanged unlock state.
std::vector<CosmeticData> CosmeticManager::GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const {
    std::vector<CosmeticData> items;
    for (const CosmeticData& item : m_cosmetics) {
        if (!onlyIncludeUnlocked || HasUnlockedCosmetic(item.clientID)) items.push_back(item);
    }
    return items;
}

std::vector<CosmeticData> CosmeticManager::GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const {
    std::vector<CosmeticData> items;
    for (const CosmeticData& item : m_cosmetics) {
        // One condition covers both states, so an item that is unlocked and also skipped is still
        // listed once.
        if (!onlyIncludeUnlocked || HasUnlockedCosmetic(item.clientID) || HasSkippedCosmetic(item.clientID)) {
            items.push_back(item);
        }
    }
    return items;
}

// The reference points into this manager, so it must not outlive it.
const CosmeticData& CosmeticManager::GetCosmeticFromClientID(const std::string& clientID) const {
    const int at = PositionOf(m_cosmetics, clientID);
    return at >= 0 ? m_cosmetics[static_cast<size_t>(at)] : m_defaultCosmetic;
}

int CosmeticManager::GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) const {
    // An equipped id that is no longer authored resolves to the default item first, so the
    // position found is the default's, or -1 if the filter leaves that out.
    return PositionOf(GetAllCosmeticsInGame(onlyIncludeUnlocked), GetEquippedCosmetic().clientID);
}

int CosmeticManager::GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked) const {
    return PositionOf(GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked), GetEquippedCosmetic().clientID);
}

std::string CosmeticManager::IdAt(const std::vector<CosmeticData>& list, int index) const {
    // Tested while still signed, since a negative index cast to size_t would become a huge
    // position.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Log::Error("CosmeticManager on \"", GetGameObject().Name(), "\": no cosmetic at position ", index, " of ",
                   list.size());
        return {};
    }
    return list[static_cast<size_t>(index)].clientID;
}

std::string CosmeticManager::ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked) const {
    return IdAt(GetAllCosmeticsInGame(onlyIncludeUnlocked), index);
}

std::string CosmeticManager::ClientIDFromUnlockedSkipIndex(int index, bool onlyIncludeUnlocked) const {
    return IdAt(GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked), index);
}

// The walks count the unlocked items that are still authored, not the saved list: an id that a
// later version no longer offers would otherwise step past the end of the walk.
std::string CosmeticManager::GetNextCosmeticID() const {
    const std::vector<CosmeticData> unlocked = GetAllCosmeticsInGame(true);
    // Returns an empty id without logging an error; GetNextCosmetic then falls back on the default
    // item.
    if (unlocked.empty()) return {};
    return IdAt(unlocked, Next(GetIndexBasedOnCurrentEquipped(true), static_cast<int>(unlocked.size())));
}

std::string CosmeticManager::GetPreviousCosmeticID() const {
    const std::vector<CosmeticData> unlocked = GetAllCosmeticsInGame(true);
    if (unlocked.empty()) return {};
    const int before = GetIndexBasedOnCurrentEquipped(true) - 1;
    // With 4 unlocked items, position 0 gives -1 and wraps to 3. An equipped item that is not
    // found gives -2 and also lands on the last.
    return IdAt(unlocked, before < 0 ? static_cast<int>(unlocked.size()) - 1 : before);
}

std::string CosmeticManager::GetNextSkippableCosmeticID() const {
    const std::vector<CosmeticData> skippable = GetAllSkippableCosmeticsInGame(true);
    if (skippable.empty()) return {};
    // The position must come from the skippable list too: skipped items shift the later ones, so
    // an item at 1 among the unlocked may stand at 2 here.
    return IdAt(skippable, Next(GetIndexBasedOnSkippableEquipped(true), static_cast<int>(skippable.size())));
}

}  // namespace QVGameplay
