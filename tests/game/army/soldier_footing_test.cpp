// A soldier's footing on the ground: waiting soldiers are not shoved about by survivors walking
// into the line, the navigation agent carries a soldier without a fall building up under it, and
// a soldier that does go over the edge is lost rather than falling for ever.
#include "tests/game/army/battle_fixture.h"

#include "engine/nav/nav_agent.h"
#include "game/flow/gameplay_events.h"

namespace {

using States::AIState;

TEST_F(BattleTest, ASurvivorWalkingIntoLinePassesTheSoldierWaitingThere) {
    FriendlySoldier* waiting = Friendly({0, 0, 5});
    FriendlySoldier* walker = Friendly({0.2f, 0, 2});
    Arm(walker);
    Frames(2);
    const Vec3 place = waiting->GetTransform().Position();
    walker->SetBodyKinematic(true);   // as every survivor is while it walks on
    walker->RunToPoint({0.2f, 0, 8}, nullptr);
    Frames(120);
    EXPECT_LT(glm::distance(waiting->GetTransform().Position(), place), 1e-3f) << "still standing in its place";
    EXPECT_TRUE(waiting->Body()->IsKinematic()) << "until its first search";
}

TEST_F(BattleTest, TheAgentCarriesASoldierWithoutAFallBuildingUpUnderIt) {
    ai.minMovementSpeed = ai.maxMovementSpeed = 1.2f;   // a long walk up the stage
    UseSettings();
    field.safeLineZ = 1000.0f;                           // while the enemy holds its ground
    FriendlySoldier* soldier = Friendly({0, 0, 3});
    Arm(soldier);
    Enemy({0, 0, 21});
    GameplayEvents::SendBattleStartEvent();
    soldier->ForceStateChange(AIState::SEARCHING);
    float fastestFall = 0.0f, lowest = 0.0f;
    int carried = 0;
    for (int frame = 0; frame < 1200 && !soldier->IsInState(AIState::ATTACK); ++frame) {
        Frames(1);
        if (soldier->Agent()->Enabled()) {
            ++carried;
            fastestFall = std::min(fastestFall, soldier->Body()->Velocity().y);
        }
        lowest = std::min(lowest, soldier->GetTransform().Position().y);
    }
    ASSERT_TRUE(soldier->IsInState(AIState::ATTACK)) << "it reached the enemy";
    EXPECT_GT(carried, 500) << "carried by its agent for over eight seconds";
    EXPECT_GT(fastestFall, -1.0f);
    Frames(60);   // let go by the agent, the body stands on the ground
    lowest = std::min(lowest, soldier->GetTransform().Position().y);
    EXPECT_GT(lowest, -0.2f);
}

TEST_F(BattleTest, ASoldierKnockedOffTheGroundIsLostOnceAndNotLeftFalling) {
    FriendlySoldier* standing = Friendly({0, 0, 5});
    Ref<FriendlySoldier> overboard = Friendly({12, 0, 5});   // past the edge of the ground
    for (FriendlySoldier* s : {standing, overboard.Get()}) s->SetBodyKinematic(false);
    Frames(120);
    ASSERT_EQ(field.killed.size(), 1u);
    EXPECT_EQ(overboard, nullptr);
    EXPECT_FALSE(standing->IsDead());
}

}  // namespace
