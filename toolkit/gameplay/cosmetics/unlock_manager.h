// UnlockManager: the player's cosmetic lists, kept in the core save store under one sub-key:
// what is unlocked (in unlock order), what was skipped when offered, what has been offered at all
// (an id may appear twice there) and what is equipped. A first run owns and equips the default
// item, which also counts as seen. Every change is saved and written to the device at once,
// except RemoveFromSeenCosmetics, which its caller follows with a saving change. The keys are
// the game's BucketGameplaySubmodule keys.
#pragma once
#include <string>
#include <vector>

#include "engine/base/signal.h"

namespace QVGameplay {

class UnlockManager {
public:
    using StringDelegate = Signal<const std::string&>;
    static StringDelegate& CosmeticEquipped();
    static StringDelegate& CosmeticUnlocked();
    static StringDelegate& CosmeticSkipped();

    void ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey);

    void UnlockItemWithClientID(const std::string& clientID, bool equip);
    void Equip(const std::string& clientID);
    void RemoveUnlock(const std::string& clientID);
    void SkipItemWithClientID(const std::string& clientID);
    void ClearSkippedItems();
    void RemoveFromSeenCosmetics(const std::string& clientID);

    bool HasUnlockedItem(const std::string& clientID) const;
    bool HasSkippedItem(const std::string& clientID) const;
    int NumberOfCosmeticsUnlocked() const { return static_cast<int>(m_unlockedItems.size()); }
    int NumberOfCosmeticsSkipped() const { return static_cast<int>(m_skippedItems.size()); }
    int GetSeenCosmeticCount() const { return static_cast<int>(m_seenCosmetics.size()); }
    const std::string& GetCurrentCosmetic() const { return m_currentCosmeticItem; }
    const std::vector<std::string>& GetUnlockedItems() const { return m_unlockedItems; }
    const std::vector<std::string>& GetSkippedItems() const { return m_skippedItems; }
    const std::vector<std::string>& GetSeenCosmetics() const { return m_seenCosmetics; }

    void Save() const;

private:
    std::string m_defaultCosmetic;
    std::string m_subKey;
    std::vector<std::string> m_unlockedItems;
    std::vector<std::string> m_skippedItems;
    std::vector<std::string> m_seenCosmetics;
    std::string m_currentCosmeticItem;
};

}  // namespace QVGameplay
