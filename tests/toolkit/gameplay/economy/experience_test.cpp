/*
 * Feeds experience to a component over a three-entry table and checks level, total and bar fill.
 * It is built in two modes: accumulative, where the total keeps running, and per level, where a
 * gained level uses up its target. Init restores a stored state, including values outside the
 * table.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "toolkit/gameplay/economy/experience.h"

using namespace QVGameplay;

namespace {
struct ExperienceTest : testing::Test {
    // Each entry is a target and its reward. Three entries give a MaxLevel of 3, while Level,
    // counted from 0, stops at 2.
    ExpData table{{{100, 10}, {250, 20}, {450, 30}}};
    Scene scene;
    Experience* Make(bool accumulative) {
        return scene.CreateGameObject("xp")->AddComponent<Experience>(&table, accumulative);
    }
};
}  // namespace

TEST_F(ExperienceTest, AccumulativeGainsAtMostOneLevelPerGift) {
    Experience* xp = Make(true);
    EXPECT_EQ(xp->Level(), 0) << "initialises itself when it wakes";
    EXPECT_EQ(xp->MaxLevel(), 3);
    EXPECT_FALSE(xp->GiveXP(99));
    EXPECT_TRUE(xp->GiveXP(21));
    EXPECT_EQ(xp->Level(), 1);
    EXPECT_EQ(xp->CurrentXP(), 120) << "a running total";
    // The bar measures from the previous target to the next: 120 lies 20 into the 150 between 100
    // and 250, about 0.13.
    EXPECT_NEAR(xp->CurrentXPNormalized(), (120.0f - 100.0f) / (250.0f - 100.0f), 1e-6);
    EXPECT_TRUE(xp->GiveXP(500));
    EXPECT_EQ(xp->Level(), 2) << "620 is past 450, but one gift gains one level";
    EXPECT_EQ(xp->GetReward(-7), 30);
}

TEST_F(ExperienceTest, TheLastEntryRepeatsAndTheBarReadsFull) {
    Experience* xp = Make(true);
    xp->Init(2, 400);
    // 400 + 60 = 460 passes the last target of 450, so the gift still returns true although the
    // level has nowhere to go.
    EXPECT_TRUE(xp->GiveXP(60));
    EXPECT_EQ(xp->Level(), 2) << "never beyond the last entry";
    EXPECT_FLOAT_EQ(xp->CurrentXPNormalized(), 1.0f) << "target equals the last target: full, not NaN";
}

TEST_F(ExperienceTest, PerLevelCountingCarriesTheRest) {
    Experience* xp = Make(false);
    EXPECT_TRUE(xp->GiveXP(130));
    EXPECT_EQ(xp->Level(), 1);
    EXPECT_EQ(xp->CurrentXP(), 30);
    // 130 pays the first target of 100 and leaves 30. In this mode the bar divides by the whole
    // next target, 250, not by the 150 between the two.
    EXPECT_FLOAT_EQ(xp->CurrentXPNormalized(), 30.0f / 250.0f);
}

TEST_F(ExperienceTest, AStoredLevelOutsideTheTableIsBroughtBackIntoIt) {
    Experience* xp = Make(true);
    LogCapture log;
    xp->Init(9, 5000);
    EXPECT_EQ(xp->Level(), 2);
    EXPECT_TRUE(log.ContainsError("experience level 9 is outside the table"));
    xp->Init(-1, 0);
    EXPECT_EQ(xp->Level(), 0);
}

TEST_F(ExperienceTest, AHugeGiftDoesNotWrapTheTotal) {
    Experience* xp = Make(false);
    xp->Init(0, 50);
    // 50 + INT32_MAX does not fit in 32 bits and would wrap to a negative total.
    EXPECT_TRUE(xp->GiveXP(INT32_MAX));
    EXPECT_GT(xp->CurrentXP(), 0);
}
