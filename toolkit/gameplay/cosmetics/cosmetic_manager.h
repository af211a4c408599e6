// CosmeticManager: the authored cosmetic items and the player's unlock state (UnlockManager),
// configured once before the first frame. It checks ids against the authored list, walks the
// unlocked items in authored order to cycle what is equipped, and brings skipped items back once
// every item has been offered. Nothing is ever queued for unlocking: GetNextUnlock answers none,
// which is what keeps the progress reward switched off.
#pragma once
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "toolkit/gameplay/cosmetics/cosmetic_data.h"
#include "toolkit/gameplay/cosmetics/unlock_manager.h"

namespace QVGameplay {

class CosmeticManager final : public QVCore::SingletonComponent<CosmeticManager> {
public:
    CosmeticManager() = default;
    explicit CosmeticManager(CosmeticCatalogue catalogue);

    void Start() override;
    void Init() override {}

    bool IsClientIDValid(const std::string& clientID) const;
    void UnlockItemWithClientID(const std::string& clientID, bool equip);
    void SkipItemWithClientID(const std::string& clientID);
    void EquipCosmetic(const std::string& clientID) { m_cosmeticManager.Equip(clientID); }

    bool HasUnlockedCosmetic(const std::string& clientID) const { return m_cosmeticManager.HasUnlockedItem(clientID); }
    bool HasSkippedCosmetic(const std::string& clientID) const { return m_cosmeticManager.HasSkippedItem(clientID); }
    const std::string& GetClientIDOfCurrentCosmetic() const { return m_cosmeticManager.GetCurrentCosmetic(); }
    int NumberOfUnlocks() const { return m_cosmeticManager.NumberOfCosmeticsUnlocked(); }
    int NumberOfCosmetics() const;

    std::vector<CosmeticData> GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const;
    std::vector<CosmeticData> GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const;
    // The default item when no authored item has the id.
    const CosmeticData& GetCosmeticFromClientID(const std::string& clientID) const;
    const CosmeticData& GetEquippedCosmetic() const { return GetCosmeticFromClientID(GetClientIDOfCurrentCosmetic()); }
    const std::string& GetEquipped() const { return GetEquippedCosmetic().itemTemplate; }

    int GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) const;
    int GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked) const;
    // Empty, with a logged error, for a position outside the list.
    std::string ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked) const;
    std::string ClientIDFromUnlockedSkipIndex(int index, bool onlyIncludeUnlocked) const;

    std::string GetNextCosmeticID() const;
    std::string GetPreviousCosmeticID() const;
    std::string GetNextSkippableCosmeticID() const;
    const CosmeticData& GetNextCosmetic() const { return GetCosmeticFromClientID(GetNextCosmeticID()); }
    const CosmeticData& GetNextSkippableCosmetic() const { return GetCosmeticFromClientID(GetNextSkippableCosmeticID()); }
    void CycleForwardsThroughCosmetics() { EquipCosmetic(GetNextCosmeticID()); }
    void CycleBackwardThroughCosmetics() { EquipCosmetic(GetPreviousCosmeticID()); }

    const CosmeticData* GetNextUnlock(bool /*ignoreAnyItemWithProgress*/) const { return nullptr; }
    bool HasUnlockedAllItemsInCosmeticOrder() const { return true; }

    const UnlockManager& Unlocks() const { return m_cosmeticManager; }

private:
    void CheckSeenCosmetics();
    std::string IdAt(const std::vector<CosmeticData>& list, int index) const;

    std::string m_subKey;
    std::vector<CosmeticData> m_cosmetics;
    CosmeticData m_defaultCosmetic;
    UnlockManager m_cosmeticManager;
};

}  // namespace QVGameplay
