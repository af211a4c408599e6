// ProjectUpgrades: the keys of the three upgrades the game registers with the upgrade manager.
#pragma once
#include <string_view>

struct ProjectUpgrades {
    static constexpr std::string_view ARMY_SIZE = "army_size";                 // friendly soldiers per stage
    static constexpr std::string_view POWER = "power";                         // drawing power
    static constexpr std::string_view OFFLINE_EARNINGS = "offline_earnings";   // coins per minute away

    // The friendly line is 10 units wide: 20 soldiers already stand closer than their own width.
    static constexpr int MAX_ARMY_SIZE = 20;
};
