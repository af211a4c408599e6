/*
 * Checks the coin formula directly, then through the kill, win and fail rewards, and checks that
 * tags and layers register by name. The formula is increase x (level + 1) + base, cut toward zero
 * and saturated when it becomes an integer.
 */
#include <gtest/gtest.h>

#include "game/flow/reward_rule.h"
#include "game/flow/tags_and_layers.h"
#include "engine/scene/tags_layers.h"

TEST(RewardRule, PaysIncreaseTimesLevelPlusOnePlusBaseCutTowardZero) {
    struct Case { const char* what; int64_t base; float increase; int level; int64_t coins; };
    // In the last row 3e38 x 1001 is far above what int64_t holds, and converting such a float
    // without a clamp is undefined in C++.
    const Case cases[] = {
        {"12.5 truncates to 12", 10, 2.5f, 0, 12},
        {"level 3: 2.5 x 4 + 10", 10, 2.5f, 3, 20},
        {"no increase pays the base", 7, 0.0f, 9, 7},
        {"a negative result truncates toward zero", -10, 2.5f, 1, -5},
        {"the base goes through a float: 2^24 + 1 becomes 2^24", 16777217, 0.0f, 0, 16777216},
        {"a float past the 64-bit range saturates", 0, 3e38f, 1000, INT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RewardRule::Coins(c.base, c.increase, c.level), c.coins);
    }
}

TEST(RewardRule, EachRewardReadsItsOwnPairOfSettings) {
    // The pairs differ, so reading the wrong one shows: 10 + 2.5 x 1 = 12.5 gives 12, 100 + 25 x 2
    // = 150, 20 + 5 x 3 = 35.
    const ClientEconomySettings economy{10, 2.5f, 100, 25.0f, 20, 5.0f};
    EXPECT_EQ(RewardRule::KillReward(economy, 0), 12);
    EXPECT_EQ(RewardRule::WinReward(economy, 1), 150);
    EXPECT_EQ(RewardRule::FailReward(economy, 2), 35);
}

TEST(TagsAndLayers, RegisteredUnderTheirNames) {
    ASSERT_TRUE(TagsAndLayers::Register());
    EXPECT_TRUE(TagsAndLayers::Register()) << "registering again at a second start-up is harmless";
    for (auto tag : {"Soldier", "Body", "Weapon"}) EXPECT_TRUE(Tags::IsRegistered(tag)) << tag;
    // Starting at -1 admits slot 0, and the strict rise rules out two layers sharing one.
    int previous = -1;
    for (auto layer : {"FriendlyWeapon", "FriendlySoldierBody", "EnemyWeapon", "EnemySoldierBody", "CastleBricks"}) {
        const int index = Layers::NameToLayer(layer);
        EXPECT_GT(index, previous) << layer << " has its own slot";
        previous = index;
    }
}
