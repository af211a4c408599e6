/*
 * Switches an icon and a text on and off together, depending on whether the bank can pay for
 * either of two upgrades. A money change leads to CheckCanShow, which works the answer out afresh,
 * while an upgrade leads to DisableNotifiation, which does not ask. No shown flag is stored;
 * Showing reads the icon instead.
 */
#include "toolkit/ui/upgrade_panel_notification.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "toolkit/gameplay/progression/simple_bank.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"

namespace QVGameplay {

namespace {
constexpr const char* ARMY_SIZE = "army_size";
constexpr const char* POWER = "power";
}  // namespace

void UpgradePanelNotification::Awake() {
    m_moneyToken = SimpleBank::MoneyValueChanged.Connect([this](int64_t) { CheckCanShow(); });
    // Puts the badge out even if the money left would buy another level; it stays out until the
    // next CheckCanShow.
    m_upgradedToken = UpgradeManager::UpgradeUpgraded.Connect([this](const std::string&) { DisableNotifiation(); });
    // The signals report changes alone, so money already in the bank has to be looked at once
    // here.
    CheckCanShow();
}

void UpgradePanelNotification::OnDestroy() {
    SimpleBank::MoneyValueChanged.Disconnect(m_moneyToken);
    UpgradeManager::UpgradeUpgraded.Disconnect(m_upgradedToken);
}

bool UpgradePanelNotification::CanAffordAnyUpgrade() {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    const SimpleBank* bank = SimpleBank::Instance();
    if (!upgrades || !bank) return false;
    const int64_t armyCost = upgrades->GetCost(ARMY_SIZE, -1);
    const int64_t powerCost = upgrades->GetCost(POWER, -1);
    return bank->CanAfford(armyCost) || bank->CanAfford(powerCost);
}

void UpgradePanelNotification::CheckCanShow() { SetShown(CanAffordAnyUpgrade()); }

void UpgradePanelNotification::DisableNotifiation() { SetShown(false); }

bool UpgradePanelNotification::Showing() const {
    const Image* icon = m_notificationIcon.Get();
    return icon && icon->Enabled();
}

void UpgradePanelNotification::SetShown(bool shown) {
    if (Image* icon = m_notificationIcon.Get()) icon->SetEnabled(shown);
    if (Text* text = m_notificationText.Get()) text->SetEnabled(shown);
}

}  // namespace QVGameplay
