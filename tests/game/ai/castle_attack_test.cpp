// Friendlies on the castle stage: each walks to the first brick ahead of it (or, with none ahead,
// the first one towards the castle), stops within a unit of it and stands swinging at it.
#include "tests/game/army/battle_fixture.h"

#include "content/castle/castle_template.h"
#include "game/ai/friendly_attack_castle_state.h"

namespace {

using States::AIState;

TEST_F(BattleTest, CastleAttackersWalkUpToABrickAndStandSwingingAtIt) {
    field.castle = true;
    field.castlePosition = {0.0f, 0.0f, 18.0f};
    BuildCastle(scene, nullptr, field.castlePosition);
    FriendlySoldier* ahead = Friendly({-2.0f, 0.0f, 5.0f});
    FriendlySoldier* aside = Friendly({-8.0f, 0.0f, 5.0f});   // nothing straight ahead of it
    for (FriendlySoldier* s : {ahead, aside}) {
        Arm(s);
        s->ForceStateChange(AIState::CASTLE_DESTROY);
    }
    Frames(2);
    const auto* aheadState = ahead->GetGameObject().GetComponent<FriendlyAttackCastleState>();
    const auto* asideState = aside->GetGameObject().GetComponent<FriendlyAttackCastleState>();
    EXPECT_NEAR(aheadState->CurrentTargetPos().x, -2.0f, 0.05f) << "the brick straight ahead";
    EXPECT_NEAR(aheadState->CurrentTargetPos().z, 18.0f, 0.05f) << "on the wall's front face";
    EXPECT_GT(asideState->CurrentTargetPos().x, -6.0f) << "the first brick on the way to the castle";

    for (int i = 0; i < 60 * 30 && (aheadState->IsApproaching() || asideState->IsApproaching()); ++i) Frames(1);
    for (const FriendlySoldier* s : {ahead, aside}) {
        const auto* state = s->GetGameObject().GetComponent<FriendlyAttackCastleState>();
        EXPECT_FALSE(state->IsApproaching());
        EXPECT_LT(glm::distance(s->GetTransform().Position(), state->CurrentTargetPos()), 1.0f);
        EXPECT_TRUE(s->Body()->IsKinematic()) << "it stands where it stopped";
        EXPECT_TRUE(s->IsAttackingCastle());
    }
    const float before = ahead->Arm()->LocalEulerAngles().y;
    Frames(20);
    EXPECT_NE(ahead->Arm()->LocalEulerAngles().y, before) << "and swings at the castle";
}

}  // namespace
