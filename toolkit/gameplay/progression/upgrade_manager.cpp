/*
 * Maps upgrade names to slots in parallel vectors of levels, data and keys, and answers each query
 * by finding the slot and asking that upgrade's data. Registration comes first, then Configure,
 * which opens the pause and quit handling and makes the first check of the time away. Levels and
 * the away stamp both live in the save store, so a raise or a trip to the background is written
 * there at once. Offers go out through a presenter shared by the whole program, and the pay-out
 * comes back through a free function that joins the timer to the bank.
 */
#include "toolkit/gameplay/progression/upgrade_manager.h"

#include <algorithm>

#include "core/qorvin.h"
#include "core/time_utils.h"
#include "engine/base/log.h"
#include "toolkit/gameplay/economy/offline_earnings.h"
#include "toolkit/gameplay/progression/simple_bank.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay_submodule.h"

using QVCore::Qorvin;

namespace QVGameplay {
namespace {

// Not owned, and kept outside the manager so that it can be set before the manager exists. Set it
// back to null before the presenter is destroyed, because each check that finds payable time calls
// through it.
OfflineEarningsPresenter* s_presenter = nullptr;

// Stamps are written and compared through this one conversion, so both sides of the subtraction
// share the same scale.
int32_t NowStamp() { return OfflineEarnings::Stamp(QVCore::TimeUtils::GetEpochTimeSeconds()); }

}  // namespace

void UpgradeManager::SetOfflineEarningsPresenter(OfflineEarningsPresenter* presenter) { s_presenter = presenter; }

void UpgradeManager::Register(const std::string& name, const UpgradeData* upgradeData, int defaultLevel) {
    if (m_upgradeIndex.contains(name)) {
        Log::Error("UpgradeManager: the upgrade \"", name, "\" is registered already");
        return;
    }
    // The count before the increment is the slot that the three push_backs below fill, so the
    // index and the vectors must grow together. The third upgrade registered gets slot 2.
    m_upgradeIndex.emplace(name, m_nUpgrades);
    // The data is dereferenced here and its pointer kept, so it must not be null and must outlive
    // the manager's use of it.
    m_upgradeLevel.push_back(SavedLevel(name, *upgradeData, defaultLevel));
    m_upgradeData.push_back(upgradeData);
    m_keys.push_back(name);
    ++m_nUpgrades;
}

// The default level passes through the same clamp as a saved one. With a highest level of 10, a
// saved 14 reads as 10 and a saved -3 as 0; the store keeps the old number until the next Upgrade
// writes over it.
int UpgradeManager::SavedLevel(const std::string& name, const UpgradeData& upgradeData, int defaultLevel) {
    const int saved = Qorvin::GetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, defaultLevel, name);
    // The game never goes below 0 nor past the highest level, so such a level is damage.
    const int level = std::clamp(saved, 0, upgradeData.HighestLevel());
    if (level != saved) {
        Log::Error("UpgradeManager: the saved level ", saved, " of \"", name, "\" is out of its range 0 to ",
                   upgradeData.HighestLevel(), "; it reads as ", level);
    }
    return level;
}

// There is one offline upgrade at a time: a second call replaces the key whose value serves as the
// earning rate.
void UpgradeManager::RegisterOfflineEarnings(const std::string& name, const UpgradeData* upgradeData, int defaultLevel) {
    m_minTimeAway = MIN_TIME_AWAY;
    m_maxTimeAway = MAX_TIME_AWAY;
    m_offlineEarningsKey = name;
    m_hasOfflineEarnings = true;
    Register(name, upgradeData, defaultLevel);
}

// Register the offline upgrade before this call, since the check runs here only if one is known.
void UpgradeManager::Configure(bool useLocalisedStrings) {
    m_initialised = true;
    m_useLocalisedStrings = useLocalisedStrings;
    if (m_hasOfflineEarnings) CheckOfflineEarnings();
}

bool UpgradeManager::IsRegistered(std::string_view upgradeName) const {
    return m_upgradeIndex.contains(std::string(upgradeName));
}

// Gives the slot, or -1 after logging; operation only names the calling query in that log line.
// Callers must test for -1 before indexing the vectors.
int UpgradeManager::IndexOf(std::string_view upgradeName, const char* operation) const {
    const auto found = m_upgradeIndex.find(std::string(upgradeName));
    if (found == m_upgradeIndex.end()) {
        Log::Error("UpgradeManager.", operation, ": no upgrade \"", upgradeName, "\" is registered");
        return -1;
    }
    return found->second;
}

int UpgradeManager::GetLevel(std::string_view upgradeName) const {
    const int i = IndexOf(upgradeName, "GetLevel");
    return i < 0 ? 0 : m_upgradeLevel[i];
}

// Passing -1 for an upgrade at level 4 gives the cost at level 4, while passing 7 asks about level
// 7 without changing anything.
int64_t UpgradeManager::GetCost(std::string_view upgradeName, int level) const {
    const int i = IndexOf(upgradeName, "GetCost");
    return i < 0 ? 0 : m_upgradeData[i]->GetCost(LevelOrCurrent(i, level));
}

std::string UpgradeManager::GetCostFormatted(std::string_view upgradeName, int level, const std::string& format) const {
    const int i = IndexOf(upgradeName, "GetCostFormatted");
    return i < 0 ? std::string() : m_upgradeData[i]->GetCostFormatted(LevelOrCurrent(i, level), format);
}

float UpgradeManager::GetValue(std::string_view upgradeName, int level) const {
    const int i = IndexOf(upgradeName, "GetValue");
    return i < 0 ? 0.0f : m_upgradeData[i]->GetValue(LevelOrCurrent(i, level), true);
}

std::string UpgradeManager::GetValueFormatted(std::string_view upgradeName, int level) const {
    const int i = IndexOf(upgradeName, "GetValueFormatted");
    return i < 0 ? std::string() : m_upgradeData[i]->GetValueFormatted(LevelOrCurrent(i, level));
}

// An unregistered name answers false, the same as an upgrade that can still rise.
bool UpgradeManager::IsAtLevelCap(std::string_view upgradeName) const {
    const int i = IndexOf(upgradeName, "IsAtLevelCap");
    return i >= 0 && m_upgradeData[i]->IsAtLevelCap(m_upgradeLevel[i]);
}

std::string UpgradeManager::GetName(std::string_view upgradeName) const {
    const int i = IndexOf(upgradeName, "GetName");
    return i < 0 ? std::string() : m_upgradeData[i]->GetName();
}

// An unregistered name gives -1 here and in the hint query below, not 0.
int UpgradeManager::GetOrder(std::string_view upgradeName) const {
    const int i = IndexOf(upgradeName, "GetOrder");
    return i < 0 ? -1 : m_upgradeData[i]->GetOrder();
}

int UpgradeManager::GetAttemptsWhilstAvailableBeforeUpgradeHint(std::string_view upgradeName) const {
    const int i = IndexOf(upgradeName, "GetAttemptsWhilstAvailableBeforeUpgradeHint");
    return i < 0 ? -1 : m_upgradeData[i]->GetAttemptsWhilstAvailableBeforeUpgradeHint();
}

int UpgradeManager::GetGamesPlayedThisBootForVideoReward(std::string_view upgradeName) const {
    const int i = IndexOf(upgradeName, "GetGamesPlayedThisBootForVideoReward");
    return i < 0 ? 0 : m_upgradeData[i]->GetGamesPlayedThisBootForVideoReward();
}

bool UpgradeManager::GetFreeUpgradeAfterUpgrading(std::string_view upgradeName) const {
    const int i = IndexOf(upgradeName, "GetFreeUpgradeAfterUpgrading");
    return i >= 0 && m_upgradeData[i]->GetFreeUpgradeAfterUpgrading();
}

void UpgradeManager::Upgrade(const std::string& upgradeName, bool /*videoReward*/) {
    const int i = IndexOf(upgradeName, "Upgrade");
    if (i < 0) return;
    // A plain cap is the button's to keep; the limit is kept here, where one more would overflow.
    if (m_upgradeLevel[i] >= UpgradeData::LEVEL_LIMIT) {
        Log::Error("UpgradeManager.Upgrade: \"", upgradeName, "\" is at the level limit, ", m_upgradeLevel[i]);
        return;
    }
    // The level is raised and stored before the signal, so listeners already read the new level
    // and its cost. The last-upgrade name is set after the signal, so a listener running inside
    // Send still sees the previous one.
    m_upgradeLevel[i] += 1;
    Qorvin::SetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, m_upgradeLevel[i], upgradeName);
    UpgradeUpgraded.Send(upgradeName);
    m_lastUpgrade = upgradeName;
}

// Forgets the last upgrade only if it is still this one; a later upgrade of another type stays
// remembered.
void UpgradeManager::LastUpgradePurchasedForVideo(const std::string& type) {
    if (m_lastUpgrade == type) m_lastUpgrade.clear();
}

void UpgradeManager::ResetOfflineTime() {
    Qorvin::SetInt(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP, NowStamp());
}

void UpgradeManager::OnApplicationPause(bool paused) {
    // Before Configure a pause must not write the stamp, or it would replace the one left by the
    // previous session before that absence was measured.
    if (!m_hasOfflineEarnings || !m_initialised) return;
    if (paused) {
        ResetOfflineTime();
    } else {
        CheckOfflineEarnings();
    }
}

void UpgradeManager::OnApplicationQuit() {
    if (m_hasOfflineEarnings && m_initialised) ResetOfflineTime();
}

void UpgradeManager::CheckOfflineEarnings() {
    // The check only measures: the stamp is restarted by the pay-out and by going away again.
    const int32_t now = NowStamp();
    // With no stamp saved, the current time stands in for it, so a first launch measures no time
    // away.
    const int32_t stamp = Qorvin::GetInt(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP, now);
    const std::optional<int> away =
        OfflineEarnings::PayableSeconds(OfflineEarnings::SecondsAway(now, stamp), m_minTimeAway, m_maxTimeAway);
    // An offer already on screen is left as it is. The stamp is untouched on this path, so the
    // absence goes on counting until the next stamp is written.
    if (!away || !s_presenter || s_presenter->IsShowing()) return;
    s_presenter->Show(*away, GetValue(m_offlineEarningsKey, -1));
}

// Restarting the stamp keeps a later check from offering the same absence again. Each half is
// skipped on its own if its component does not exist.
void PayOfflineEarnings(int amount) {
    if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->ResetOfflineTime();
    if (SimpleBank* bank = SimpleBank::Instance()) bank->AddMoney(amount);
}

}  // namespace QVGameplay
