// The castle stage's framing: the camera follows the friendlies' front on to the castle and ends
// with the wall's foot mid-screen and the boss below the top band, while an ordinary stage's
// camera keeps to its push; the winners' turn never sees the extra framing.
#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "game/army/ragdoll.h"
#include "game/army/soldier_base.h"
#include "game/flow/game_manager.h"
#include "game/levels/camera_controller.h"
#include "game/levels/castle_controller.h"
#include "tests/game/levels/level_flow_fixture.h"

namespace {

constexpr float TOP_BAND = 0.89f;     // the caption and progress bar cover the picture above this
constexpr float BOSS_HEIGHT = 2.0f;   // a head above the feet, with the crown

float FriendlyFrontZ() {
    float front = -1e9f;
    for (const Ref<SoldierBase>& soldier : ArmyManager::Instance()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID)) {
        if (soldier) front = std::max(front, soldier->GetTransform().Position().z);
    }
    return front;
}

float ViewportY(const Vec3& world) { return Camera::Main()->WorldToViewportPoint(world).y; }

}  // namespace

TEST_F(LevelFlowFixture, OrdinaryStageCameraStaysAtItsPushWhileTheFriendliesMarch) {
    Start(0, 0);
    ArmAll();
    for (int second = 0; second < 5; ++second) {
        Frames(60);
        if (std::find(events.begin(), events.end(), "StageCleared 0") != events.end()) break;   // the glide on
        if (second >= 1) {
            EXPECT_NEAR(CameraPosition().z, -9.0f + CameraController::BATTLE_Z_POS_OFFSET, 1e-4f) << "second " << second;
        }
    }
}

TEST_F(LevelFlowFixture, CastleStageCameraFollowsTheFrontAndEndsWithTheWallFootMidScreen) {
    Start(0, 2);   // the first level's castle stage
    LevelManager* levels = LevelManager::Instance();
    StageController* castleStage = levels->ActiveStageController();
    ASSERT_TRUE(castleStage && castleStage->IsCastleStage());
    const Vec3 foot = castleStage->GetCastleController()->GetTransform().Position();
    const float pushEnd = castleStage->GetTransform().Position().z - 9.0f + CameraController::BATTLE_Z_POS_OFFSET;
    const CameraController* controller = GameManager::Instance()->GetCameraController();

    ArmAll();
    Frames(static_cast<int>(CameraController::MOVE_TO_BATTLE_POS_TIME / FRAME) + 2);
    EXPECT_GE(CameraPosition().z, pushEnd - 1e-3f) << "the ordinary push comes first";
    float lastZ = CameraPosition().z;
    int lastMove = 0;
    for (int frame = 0; frame < 60 * 20 && frame - lastMove < 120; ++frame) {
        Frames(1);
        ASSERT_EQ(levels->ActiveStageController(), castleStage) << "the level ended before the camera settled";
        const float z = CameraPosition().z;
        ASSERT_GE(z, lastZ - 1e-5f) << "the camera never backs off, frame " << frame;
        if (z > lastZ) lastMove = frame;
        lastZ = z;
        EXPECT_NEAR(controller->BattleViewPoint().z, pushEnd, 1e-3f) << "the winners turn to the unframed spot";
        if (ArmyManager::Instance()->GetTeamAliveCount(ArmyManager::FRIENDLY_ID) > 0) {
            const float front = ViewportY({0.0f, 0.0f, FriendlyFrontZ()});
            EXPECT_GT(front, 0.0f) << "the front is in view, frame " << frame;
            EXPECT_LT(front, TOP_BAND) << "frame " << frame;
        }
    }
    EXPECT_GT(CameraPosition().z, pushEnd + 3.0f) << "the camera went on past the push";
    EXPECT_NEAR(ViewportY(foot), 0.5f, 0.05f) << "the wall's foot sits mid-screen";
    // The boss is no soldier of the stage but a ragdoll the castle holds, standing on its wall.
    const Ragdoll* boss = castleStage->GetCastleController()->BossRagdoll();
    ASSERT_NE(boss, nullptr);
    const Vec3 feet = boss->GetTransform().Position();
    EXPECT_GT(ViewportY(feet), 0.0f) << "the boss is in view";
    EXPECT_LT(ViewportY(feet + Vec3(0.0f, BOSS_HEIGHT, 0.0f)), TOP_BAND) << "the boss is below the top band";
}
