/*
 * Checks upgrade prices and effects as functions of level, then the level caps and the texts built
 * from them. The two helpers each fill in one part of an UpgradeData and leave the rest at its
 * defaults, so a case exercises a single curve. Tables of cases list the expected results by
 * level, starting at 0. Prices are 64-bit integers and values are floats, which is why the two
 * round and overflow differently.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "toolkit/gameplay/economy/upgrade_data.h"

using namespace QVGameplay;

namespace {

// A non-empty manual list takes precedence over both flags and the increase, so leave it empty to
// test a curve.
UpgradeData WithCost(bool exponential, bool quadratic, int64_t initial, float increase, std::vector<float> manual = {}) {
    return UpgradeData(UpgradeCost{exponential, quadratic, initial, increase, 0, -1, std::move(manual)}, UpgradeValue{},
                       UpgradeLevelCap{});
}

// With the default cap nothing is limited, so GetValue returns the plain curve; the cap tests pass
// their own.
UpgradeData WithValue(bool exponential, bool quadratic, float initial, float increase, UpgradeLevelCap cap = {},
                      std::vector<float> manual = {}) {
    return UpgradeData(UpgradeCost{}, UpgradeValue{exponential, quadratic, initial, increase, std::move(manual)}, cap);
}

}  // namespace

TEST(UpgradeCurves, Costs) {
    struct Case { const char* what; UpgradeData data; std::vector<int64_t> costs; };
    // A linear step is not left to be rounded in the total: with 2.5, level 2 costs 104 and not
    // 105. The exponential price is truncated, 100 x 1.5^3 = 337.5 giving 337, and the quadratic
    // one at level 3 is 12 x 9 + 40 = 148.
    const Case cases[] = {
        {"linear: 2.5 rounds to the even 2", WithCost(false, false, 100, 2.5f), {100, 102, 104}},
        {"linear: 3.5 rounds to the even 4", WithCost(false, false, 100, 3.5f), {100, 104, 108}},
        {"exponential in single precision, 337.5 truncated", WithCost(true, false, 100, 1.5f), {100, 150, 225, 337}},
        {"quadratic: increase x L^2 + initial", WithCost(false, true, 40, 12.0f), {40, 52, 88, 148}},
        {"manual entries truncate; past the end repeats the last", WithCost(false, false, 0, 0, {10, 20, 30.9f}),
         {10, 20, 30, 30, 30}},
        {"a manual table wins over the exponential flag", WithCost(true, false, 100, 2.0f, {5}), {5, 5}},
        {"exponential wins over quadratic", WithCost(true, true, 10, 2.0f), {10, 20, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The position in the expected list is the level, so lists longer than a manual table also
        // check that its last entry repeats.
        for (size_t level = 0; level < c.costs.size(); ++level) {
            EXPECT_EQ(c.data.GetCost(static_cast<int>(level)), c.costs[level]) << "level " << level;
        }
    }
}

TEST(UpgradeCurves, ANegativeLevelWithATableReadsTheFirstEntryAndSaysSo) {
    LogCapture log;
    EXPECT_EQ(WithCost(false, false, 0, 0, {10, 20}).GetCost(-1), 10);
    EXPECT_TRUE(log.ContainsError("upgrade level -1 is negative"));
}

TEST(UpgradeCurves, CostsThatOutgrowSixtyFourBitsSaturate) {
    EXPECT_EQ(WithCost(true, false, 100, 10.0f).GetCost(40), INT64_MAX) << "1e42 does not wrap to a negative price";
    // The linear curve can overflow too: the start is 10 below the limit and one step adds 100.
    EXPECT_EQ(WithCost(false, false, INT64_MAX - 10, 100.0f).GetCost(1), INT64_MAX);
}

TEST(UpgradeCurves, Values) {
    struct Case { const char* what; UpgradeData data; std::vector<float> values; };
    const Case cases[] = {
        {"linear", WithValue(false, false, 2.0f, 1.0f), {2, 3, 4}},
        {"quadratic: initial + increase x L^2", WithValue(false, true, 1.0f, 0.5f), {1, 1.5f, 3, 5.5f}},
        {"exponential", WithValue(true, false, 2.0f, 3.0f), {2, 6, 18}},
        {"manual, no truncation for values", WithValue(false, false, 0, 0, {}, {0.5f, 1.25f}), {0.5f, 1.25f, 1.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t level = 0; level < c.values.size(); ++level) {
            EXPECT_FLOAT_EQ(c.data.GetValue(static_cast<int>(level), true), c.values[level]) << "level " << level;
        }
    }
}

TEST(UpgradeCaps, APlainCapStopsPurchasesButNotTheValue) {
    // The cap is reached at level 5 itself, not one past it. It blocks the purchase only, so a
    // level of 8 obtained some other way still counts as 8.
    const UpgradeData data = WithValue(false, false, 0.0f, 1.0f, UpgradeLevelCap{true, false, 5});
    EXPECT_FALSE(data.IsAtLevelCap(4));
    EXPECT_TRUE(data.IsAtLevelCap(5));
    EXPECT_TRUE(data.IsAtLevelCap(6));
    EXPECT_FLOAT_EQ(data.GetValue(8, true), 8.0f);
}

TEST(UpgradeCaps, AnInternalCapKeepsSellingButTheEffectStops) {
    const UpgradeData data = WithValue(false, false, 0.0f, 1.0f, UpgradeLevelCap{true, true, 5});
    for (int level : {0, 5, 8, 100}) EXPECT_FALSE(data.IsAtLevelCap(level)) << level;
    EXPECT_FLOAT_EQ(data.GetValue(8, true), 5.0f) << "what the game uses";
    EXPECT_FLOAT_EQ(data.GetValue(8, false), 8.0f) << "what the button shows";
    // The text follows the uncapped curve, so the player sees 8s while the game works with 5.
    EXPECT_EQ(data.GetValueFormatted(8), "8s");
    const UpgradeData uncapped = WithValue(false, false, 0.0f, 1.0f, UpgradeLevelCap{false, true, 5});
    EXPECT_FLOAT_EQ(uncapped.GetValue(8, true), 8.0f) << "cappedInternal alone caps nothing";
}

TEST(UpgradeFormatting, CostAndValueTexts) {
    UpgradeData data = WithCost(false, false, 1500, 0.0f);
    // Replacing the value part leaves the cost part alone: the price below is still 1500. Both
    // increases are 0, so level 0 is enough to check the texts.
    data.SetUpgradeValueObject(UpgradeValue{false, false, 2.5f, 0.0f, {}});
    EXPECT_EQ(data.GetCostFormatted(0, "#,##0"), "$1,500") << "the cost format on creation is ${0}";
    EXPECT_EQ(data.GetValueFormatted(0), "2.5s") << "the benefit format on creation is {0}s";
    data.SetCostFormatString("{0} coins");
    data.SetBenefitFormatString("x{0}");
    // The number format decides the grouping: "0" prints 1500 where "#,##0" printed 1,500.
    EXPECT_EQ(data.GetCostFormatted(0, "0"), "1500 coins");
    EXPECT_EQ(data.GetValueFormatted(0), "x2.5");
    EXPECT_EQ(data.GetName(), "override me");
    EXPECT_EQ(data.GetOrder(), -1);
}
