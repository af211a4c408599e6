// UpgradeManager: the registry of the buyable upgrades. Each has a key, an authored UpgradeData
// and a saved level (read once, at registration). The manager answers costs and values of any
// level, raises a level by one when the caller has paid, and announces each raise through
// UpgradeUpgraded. It never touches coins: the upgrade buttons take the price from the bank.
//
// It also keeps the offline-earnings timer: a saved stamp written each time the game goes to the
// background, measured at Configure and at each return to the foreground. When more than a minute
// has passed it hands the time away and the current rate to the offline-earnings presenter (the
// pop-up), which pays through PayOfflineEarnings when the player continues.
//
// A key that was never registered is a programming error: logged, and the query answers 0 (or
// empty text) while a change does nothing. Registering a key twice is refused the same way.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/singleton_component.h"
#include "engine/base/signal.h"
#include "toolkit/gameplay/economy/upgrade_data.h"

namespace QVGameplay {

// What opens the offer of offline coins; the offline-earnings pop-up in the game.
class OfflineEarningsPresenter {
public:
    virtual ~OfflineEarningsPresenter() = default;
    virtual bool IsShowing() const = 0;
    virtual void Show(int secondsAway, float earningsPerMinute) = 0;
};

class UpgradeManager final : public QVCore::SingletonComponent<UpgradeManager> {
public:
    static constexpr float MIN_TIME_AWAY = 60.0f;
    static constexpr float MAX_TIME_AWAY = 7200.0f;

    static inline Signal<const std::string&> UpgradeUpgraded;   // the key, after the new level is readable

    // The presenter stays the caller's; none (the default) means no offer is made.
    static void SetOfflineEarningsPresenter(OfflineEarningsPresenter* presenter);

    void Register(const std::string& name, const UpgradeData* upgradeData, int defaultLevel);
    void RegisterOfflineEarnings(const std::string& name, const UpgradeData* upgradeData, int defaultLevel);
    // Marks the manager ready and, when an offline upgrade is registered, checks the time away.
    void Configure(bool useLocalisedStrings);

    bool IsRegistered(std::string_view upgradeName) const;
    const std::vector<std::string>& Keys() const { return m_keys; }   // in registration order

    // A level below 0 means the upgrade's current level.
    int GetLevel(std::string_view upgradeName) const;
    int64_t GetCost(std::string_view upgradeName, int level) const;
    std::string GetCostFormatted(std::string_view upgradeName, int level, const std::string& format) const;
    float GetValue(std::string_view upgradeName, int level) const;          // with the internal cap
    std::string GetValueFormatted(std::string_view upgradeName, int level) const;   // without it
    bool IsAtLevelCap(std::string_view upgradeName) const;
    std::string GetName(std::string_view upgradeName) const;
    int GetOrder(std::string_view upgradeName) const;
    int GetAttemptsWhilstAvailableBeforeUpgradeHint(std::string_view upgradeName) const;
    int GetGamesPlayedThisBootForVideoReward(std::string_view upgradeName) const;
    bool GetFreeUpgradeAfterUpgrading(std::string_view upgradeName) const;
    const std::string& GetLastUpgradeType() const { return m_lastUpgrade; }
    bool Localised() const { return m_useLocalisedStrings; }

    // Raises the level by one and stores it; videoReward has no effect.
    void Upgrade(const std::string& upgradeName, bool videoReward);
    void LastUpgradePurchasedForVideo(const std::string& type);
    void SendAnalyticEvent(const std::string&, int, int64_t, bool) {}

    void ResetOfflineTime();
    void OnApplicationPause(bool paused) override;
    // A desktop game is closed without going to the background first; the time away starts then.
    void OnApplicationQuit() override;

private:
    // The saved level of an upgrade, brought into 0 to its highest level (logged when it was not).
    static int SavedLevel(const std::string& name, const UpgradeData& upgradeData, int defaultLevel);
    int IndexOf(std::string_view upgradeName, const char* operation) const;
    int LevelOrCurrent(int index, int level) const { return level < 0 ? m_upgradeLevel[index] : level; }
    void CheckOfflineEarnings();

    std::unordered_map<std::string, int> m_upgradeIndex;
    std::vector<int> m_upgradeLevel;
    std::vector<const UpgradeData*> m_upgradeData;
    std::vector<std::string> m_keys;
    bool m_useLocalisedStrings = false;
    int m_nUpgrades = 0;
    std::string m_offlineEarningsKey;
    bool m_initialised = false;
    float m_minTimeAway = 0.0f;
    float m_maxTimeAway = 0.0f;
    bool m_hasOfflineEarnings = false;
    std::string m_lastUpgrade;
};

// The player took the offer: restart the timer and pay the coins into the bank.
void PayOfflineEarnings(int amount);

}  // namespace QVGameplay
