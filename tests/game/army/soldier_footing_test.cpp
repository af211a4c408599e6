// A soldier's footing on the ground: waiting soldiers are not shoved about by survivors walking
// into the line, the navigation agent carries a soldier without a fall building up under it or a
// slide dragging it away, and a soldier that does go over the edge is lost rather than falling for
// ever.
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

// A friendly set off on a long walk up the stage to an enemy that holds its ground.
class CarriedSoldier : public BattleTest {
protected:
    FriendlySoldier* WalkUpTheStage() {
        ai.minMovementSpeed = ai.maxMovementSpeed = 1.2f;
        UseSettings();
        field.safeLineZ = 1000.0f;
        FriendlySoldier* soldier = Friendly({0, 0, 3});
        Arm(soldier);
        Enemy({0, 0, 21});
        GameplayEvents::SendBattleStartEvent();
        soldier->ForceStateChange(AIState::SEARCHING);
        return soldier;
    }
};

TEST_F(CarriedSoldier, WithoutAFallBuildingUpUnderIt) {
    FriendlySoldier* soldier = WalkUpTheStage();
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

// The body is carried just above the ground: a shove across the field must still come to rest as
// on the ground, not drag the soldier sideways for as long as it walks.
TEST_F(CarriedSoldier, AShoveSlidesItAsFarAsTheGroundWouldLetIt) {
    FriendlySoldier* soldier = WalkUpTheStage();
    for (int frame = 0; frame < 120 && !soldier->Agent()->Enabled(); ++frame) Frames(1);
    ASSERT_TRUE(soldier->Agent()->Enabled()) << "on its way";
    Frames(10);
    const float startX = soldier->GetTransform().Position().x;
    soldier->Body()->SetVelocity({3.0f, 0.0f, 0.0f});
    Frames(60);
    ASSERT_TRUE(soldier->Agent()->Enabled()) << "still walking";
    const Vec3 velocity = soldier->Body()->Velocity();
    EXPECT_LT(glm::length(Vec3(velocity.x, 0.0f, velocity.z)), 0.1f) << "the slide has stopped within a second";
    EXPECT_LT(soldier->GetTransform().Position().x - startX, 1.5f) << "pushed aside, not dragged across the field";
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
