// LevelStateReport: the level's part of the driver's `state`: whether the battle runs, the built
// stages and the active one, the camera, the drawing area in screen pixels and every living
// soldier. Soldier ids are the soldiers' instance ids, which a seeded run repeats.
#pragma once
#include <nlohmann/json.hpp>

#include "core/base_behaviour.h"
#include "engine/drive/automation.h"

class LevelStateReport final : public QVCore::BaseBehaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    static void Fill(nlohmann::json& state);

private:
    Automation::Token m_token = 0;
};
