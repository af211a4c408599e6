// Choosing an opponent: the closest free one, the earlier on a tie, the closest of all when none
// is free, never one still waiting for its weapon; and the enemies' safe line, which a friendly
// must strictly cross before any enemy deals with it.
#include "tests/game/army/battle_fixture.h"

#include "game/ai/ai_searching_state.h"

namespace {

using States::AIState;

class TargetChoiceTest : public BattleTest {
protected:
    template <class S>
    S* Still(S* soldier) {
        soldier->SetBodyKinematic(true);
        return soldier;
    }
    SoldierBase* Choice(SoldierBase& seeker, bool includeEngaged) {
        const AISearchingState::Closest closest =
            seeker.GetGameObject().GetComponent<AISearchingState>()->FindClosest(field.OpposingUnits(seeker.TeamID()));
        return includeEngaged ? closest.any : closest.free;
    }
    void Search(SoldierBase& seeker) {
        seeker.ForceStateChange(AIState::SEARCHING);
        Frames(1);
    }
};

TEST_F(TargetChoiceTest, ClosestFreeOpponentFirstEarlierOnATieThenTheClosestOfAll) {
    FriendlySoldier* seeker = Still(Friendly({0, 0, 5}));
    EnemySoldier* left = Still(Enemy({-2, 0, 5}));
    EnemySoldier* right = Still(Enemy({2, 0, 5}));
    EnemySoldier* far = Still(Enemy({0, 0, 12}));
    EXPECT_EQ(Choice(*seeker, false), left) << "equal distances: the earlier in the list";

    left->SetIsEngagingTarget(true);
    EXPECT_EQ(Choice(*seeker, false), right) << "an engaged opponent is passed over";
    FriendlySoldier* other = Still(Friendly({3, 0, 4}));
    other->SetTarget(right);
    EXPECT_EQ(Choice(*seeker, false), far) << "so is a hunted one";
    other->SetTarget(far);
    EXPECT_EQ(Choice(*seeker, false), nullptr);
    Search(*seeker);
    EXPECT_EQ(seeker->TargetToAttack(), left) << "with nobody free, the closest of all (the earlier on a tie)";
    EXPECT_EQ(left->GetHunter(), seeker);
}

TEST_F(TargetChoiceTest, SoldiersWaitingForTheirWeaponAreNeverChosen) {
    EnemySoldier* seeker = Still(Enemy({0, 0, 20}));
    FriendlySoldier* waiting = Still(Friendly({0, 0, 18}));   // WAITING_FOR_WEAPON from its configuration
    FriendlySoldier* armed = Still(Friendly({0, 0, 14}));
    Frames(1);
    armed->ForceStateChange(AIState::SEARCHING);
    Frames(1);
    EXPECT_EQ(Choice(*seeker, true), armed);
    armed->ForceStateChange(AIState::WAITING_FOR_WEAPON);
    Frames(1);
    Search(*seeker);
    EXPECT_EQ(seeker->TargetToAttack(), nullptr);
    (void)waiting;
}

TEST_F(TargetChoiceTest, EnemiesHoldUntilAFriendlyIsStrictlyPastTheSafeLine) {
    EnemySoldier* enemy = Still(Enemy({0, 0, 20}));
    FriendlySoldier* friendly = Still(Friendly({0, 0, 4}));
    Frames(1);
    friendly->ForceStateChange(AIState::IDLE);   // armed, and standing where the test puts it
    Search(*enemy);
    Frames(30);   // past the thinking pause, searching every frame
    EXPECT_TRUE(enemy->IsInState(AIState::SEARCHING));
    EXPECT_EQ(enemy->TargetToAttack(), nullptr);

    friendly->GetTransform().SetPosition({0, 0, field.safeLineZ});
    Frames(2);
    EXPECT_EQ(enemy->TargetToAttack(), nullptr) << "standing on the line is not past it";
    friendly->GetTransform().SetPosition({0, 0, field.safeLineZ + 0.5f});
    Frames(2);
    EXPECT_EQ(enemy->TargetToAttack(), friendly);
    Frames(1);   // the search found it last frame; the move is entered at the machine's next update
    EXPECT_TRUE(enemy->IsInState(AIState::MOVE)) << "with a target past the line, the search moves on";
}

TEST_F(TargetChoiceTest, FriendliesDealWithEnemiesWhereverTheyStand) {
    FriendlySoldier* friendly = Still(Friendly({0, 0, 4}));
    EnemySoldier* enemy = Still(Enemy({0, 0, 20}));
    Search(*friendly);
    EXPECT_EQ(friendly->TargetToAttack(), enemy) << "the safe line holds back only the enemies";
}

}  // namespace
