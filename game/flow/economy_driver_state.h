// EconomyDriverState: the driver's view of the saved progress, added to its `state` answer while
// this component lives:
//
//     "level": 0, "stage": 0, "coins": 0,
//     "upgrades": {"army_size": {"level": 0, "value": 2.0, "cost": 50, "capped": false}, ...},
//     "enemy_bonus": {"damage": 0.0, "health": 0.0}, "failed_in_a_row": 0,
//     "tutorial": {"ftue_finished": false, "death_ftue_finished": false}
//
// Coins and costs are JSON integers, exact over the whole 64-bit range. The enemy bonus, the
// failed-stage counter and the tutorial flags are read from the save store, where the game keeps them.
#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/base_behaviour.h"

class EconomyDriverState final : public QVCore::BaseBehaviour {
public:
    static void Fill(nlohmann::json& state);

    void Awake() override;
    void OnDestroy() override;

private:
    uint64_t m_token = 0;
    bool m_added = false;
};
