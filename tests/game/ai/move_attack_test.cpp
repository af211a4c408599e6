// Moving to a target and fighting it: a target that dies sends the mover back to searching at
// once; a charge slowed by a push-back speeds up again to half the movement speed; an enemy that
// is pushed back turns to its opponent but does not charge.
#include "tests/game/army/battle_fixture.h"

#include "game/ai/ai_attack_state.h"

namespace {

using States::AIState;

TEST_F(BattleTest, MoverWhoseTargetDiesSearchesAgainEvenWhenCloseEnoughToAttack) {
    FriendlySoldier* friendly = Friendly({0, 0, 12});
    EnemySoldier* enemy = Enemy({0, 0, 14.8f});   // beyond the reach of its sword
    enemy->ForceStateChange(AIState::DEAD);
    Frames(1);
    friendly->SetTarget(enemy);   // under three units away: close enough to attack
    friendly->ForceStateChange(AIState::MOVE);
    Frames(1);
    ASSERT_TRUE(friendly->IsInState(AIState::MOVE));
    Frames(1);
    EXPECT_TRUE(friendly->IsInState(AIState::SEARCHING)) << "the first move update asked for a search, not an attack";
}

TEST_F(BattleTest, PushedChargeDropsToACrawlAndSpeedsUpToHalfTheMovementSpeed) {
    FriendlySoldier* friendly = Friendly({0, 0, 12});
    EnemySoldier* enemy = Enemy({0, 0, 20});
    friendly->SetBodyKinematic(true);
    enemy->SetBodyKinematic(true);
    friendly->SetTarget(enemy);
    friendly->ForceStateChange(AIState::ATTACK);
    Frames(1);
    const auto* attack = friendly->GetGameObject().GetComponent<AIAttackState>();
    EXPECT_FLOAT_EQ(attack->CurrentSpeed(), 1.5f) << "half the movement speed of 3";
    friendly->Knockback();
    while (friendly->IsPushed()) {
        Frames(1);
        EXPECT_FLOAT_EQ(attack->CurrentSpeed(), AIAttackState::PUSHED_SPEED) << "held down while pushed";
    }
    Frames(30);   // 0.5 s more: +0.375
    EXPECT_NEAR(attack->CurrentSpeed(), 0.75f + 0.375f, 0.015f);
    Frames(60);
    EXPECT_FLOAT_EQ(attack->CurrentSpeed(), 1.5f) << "and no faster than half the movement speed";
    EXPECT_GT(friendly->GetTransform().Position().z, 12.5f) << "charging all along";
}

TEST_F(BattleTest, PushedEnemyTurnsToItsOpponentButDoesNotCharge) {
    FriendlySoldier* friendly = Friendly({3, 0, 14});
    EnemySoldier* enemy = Enemy({0, 0, 16});
    friendly->SetBodyKinematic(true);
    enemy->SetBodyKinematic(true);
    enemy->SetTarget(friendly);
    enemy->ForceStateChange(AIState::ATTACK);
    Frames(1);
    const float startDistance = glm::distance(enemy->GetTransform().Position(), friendly->GetTransform().Position());
    const Vec3 toFriendly = glm::normalize(friendly->GetTransform().Position() - enemy->GetTransform().Position());
    const float startFacing = glm::dot(enemy->GetTransform().Forward(), toFriendly);
    for (int i = 0; i < 6; ++i) {
        enemy->Knockback();
        Frames(1);
    }
    EXPECT_GT(glm::distance(enemy->GetTransform().Position(), friendly->GetTransform().Position()), startDistance)
        << "pushed away, and not charging back";
    const Vec3 now = glm::normalize(friendly->GetTransform().Position() - enemy->GetTransform().Position());
    EXPECT_GT(glm::dot(enemy->GetTransform().Forward(), now), startFacing) << "but turning to face it";
}

}  // namespace
