// The game's three upgrades, registered with the upgrade manager in their fixed order ("army_size",
// "power", then "offline_earnings" as the offline-earnings upgrade) at level 0 by default, and the
// manager configured, which also checks the time away. The game manager does this at start-up;
// until it exists, UpgradeRegistration does it from the same place in the start-up list.
#pragma once
#include "core/base_behaviour.h"
#include "game/data/upgrade_file.h"

namespace QVGameplay {
class UpgradeManager;
}

void RegisterProjectUpgrades(QVGameplay::UpgradeManager& upgrades, const UpgradeDefinitions& definitions);

class UpgradeRegistration final : public QVCore::BaseBehaviour {
public:
    explicit UpgradeRegistration(const UpgradeDefinitions& definitions) : m_definitions(definitions) {}
    void Awake() override;

private:
    const UpgradeDefinitions& m_definitions;
};
