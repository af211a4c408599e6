// ProgressionFixture: the core services with the game's own two buckets over a fresh folder.
// SaveAndRestart() saves first, as going away and coming back does; Restart() is a forced stop.
// Manager singletons live in the scene, so each start has fresh ones.
#pragma once
#include "core/qorvin.h"
#include "engine/base/utc_clock.h"
#include "tests/core/core_fixture.h"
#include "toolkit/gameplay/save_keys/project_save_data_interface.h"

struct ProgressionFixture : CoreFixtureWith<ProjectSaveDataInterface> {
    void SaveAndRestart() {
        QVCore::Qorvin::Save();
        Restart();
    }
};
