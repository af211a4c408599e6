// The stalemate breaker of an armed friendly: from the third clash without damage each clash
// weakens the swing and the knock-back, never below the floors; damage resets the count but not
// the weakening; the next battle start restores the weapon's values; one clash counts per 0.2 s.
#include "tests/game/army/battle_fixture.h"

#include "game/flow/gameplay_events.h"

namespace {

// The steps act on one soldier in turn, so their order matters. The third clash is the first to
// weaken it: the swing goes from 2 to 1.5 and then to its floor of 1, while the knock-back drops
// from 0.05 to its floor of 0.03 in one step.
TEST_F(BattleTest, ClashesWeakenFromTheThresholdDownToTheFloorsUntilTheBattleStarts) {
    FriendlySoldier* friendly = Friendly({0, 0, 5});
    Arm(friendly, 0.5f);   // swing speed 2, knock-back 0.05
    StalemateController& stalemate = *friendly->Stalemate();
    struct Step { const char* what; void (*act)(StalemateController&); float swing; float knockback; int count; };
    const Step steps[] = {
        {"first clash changes nothing", [](StalemateController& s) { s.RegisterWeaponClash(); }, 2.0f, 0.05f, 1},
        {"second neither", [](StalemateController& s) { s.RegisterWeaponClash(); }, 2.0f, 0.05f, 2},
        {"third reduces one step", [](StalemateController& s) { s.RegisterWeaponClash(); }, 1.5f, 0.03f, 3},
        {"fourth another; knock-back at its floor", [](StalemateController& s) { s.RegisterWeaponClash(); }, 1.0f, 0.03f, 4},
        {"fifth: both at their floors", [](StalemateController& s) { s.RegisterWeaponClash(); }, 1.0f, 0.03f, 5},
        {"damage resets the count, not the values", [](StalemateController& s) { s.ResetNumHitsWithoutDamage(); }, 1.0f, 0.03f, 0},
        {"below the threshold again", [](StalemateController& s) { s.RegisterWeaponClash(); }, 1.0f, 0.03f, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(stalemate);
        EXPECT_EQ(stalemate.ClashesWithoutDamage(), step.count);
        EXPECT_FLOAT_EQ(friendly->SwingSpeed(), step.swing);
        EXPECT_FLOAT_EQ(friendly->KnockbackForce(), step.knockback);
    }
    GameplayEvents::SendBattleStartEvent();
    EXPECT_FLOAT_EQ(friendly->SwingSpeed(), 2.0f) << "the battle start gives the weapon's values back";
    EXPECT_FLOAT_EQ(friendly->KnockbackForce(), 0.05f);
    EXPECT_EQ(stalemate.ClashesWithoutDamage(), 1) << "the count stays";
}

TEST_F(BattleTest, OneClashIsCountedPerFifthOfASecondAndBlowsResetTheCount) {
    FriendlySoldier* friendly = Friendly({0, 0, 5});
    EnemySoldier* enemy = Enemy({0, 0, 7});
    Arm(friendly);
    friendly->SetBodyKinematic(true);
    enemy->SetBodyKinematic(true);
    GameplayEvents::SendBattleStartEvent();
    Frames(12);   // 0.2 s since the soldier was armed
    friendly->TryToKnockBack(enemy);
    EXPECT_EQ(friendly->Stalemate()->ClashesWithoutDamage(), 1);
    Frames(6);   // 0.1 s later, pushed back still
    friendly->TryToKnockBack(enemy);
    EXPECT_EQ(friendly->Stalemate()->ClashesWithoutDamage(), 1) << "two strikes 0.1 s apart are one clash";
    // Now 13 frames, about 0.217 s, after the counted clash. The strike in between was not counted
    // and must not restart the wait, for it lies just 7 frames, about 0.117 s, back.
    Frames(7);
    friendly->TryToKnockBack(enemy);
    EXPECT_EQ(friendly->Stalemate()->ClashesWithoutDamage(), 2) << "0.2 s after the counted one, the next counts";

    friendly->TryDoDamage(enemy);
    EXPECT_EQ(friendly->Stalemate()->ClashesWithoutDamage(), 0) << "a blow, dealt or not, resets the count";
}

// The weight is limited to 0 to 1 and picks a point between the least and the greatest value of a
// stat. At 0.5 the swing speed is halfway from 1 to 3, which is 2, and the angle halfway from 40
// to 80, which is 60; a weight of 2 gives the same as 1 would.
TEST_F(BattleTest, WeaponWeightSetsTheStatsWithinTheirRange) {
    struct Case { const char* what; float weight; float swing; float move; float angle; };
    const Case cases[] = {
        {"light", 0.0f, 1.0f, 2.0f, 40.0f},
        {"halfway", 0.5f, 2.0f, 3.0f, 60.0f},
        {"beyond 1 is treated as 1", 2.0f, 3.0f, 4.0f, 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FriendlySoldier* friendly = Friendly({0, 0, 5});
        Arm(friendly, c.weight);
        EXPECT_FLOAT_EQ(friendly->SwingSpeed(), c.swing);
        EXPECT_FLOAT_EQ(friendly->GetMovementSpeed(), c.move);
        EXPECT_FLOAT_EQ(friendly->SwingAngle(), c.angle);
        EXPECT_TRUE(friendly->HasWeapon());
    }
    // Both ends of the range are negative, so weight 0.5 picks -3, which must be raised to
    // MIN_STATS_VALUE.
    ai.minSwingSpeed = -5.0f;
    ai.maxSwingSpeed = -1.0f;
    UseSettings();
    // A new soldier is armed after the settings have changed, because the stats are set when the
    // weapon is given.
    FriendlySoldier* friendly = Friendly({0, 0, 5});
    Arm(friendly, 0.5f);
    EXPECT_FLOAT_EQ(friendly->SwingSpeed(), FriendlySoldier::MIN_STATS_VALUE) << "raised to the least value";
}

}  // namespace
