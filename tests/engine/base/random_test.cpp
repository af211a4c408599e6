/*
 * Checks that a seed fixes the sequence, that draws stay in range, and that SystemRandom keeps its
 * state apart from the shared Random.
 */
#include <gtest/gtest.h>

#include "engine/base/random.h"

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);
}

TEST(Random, RangesStayInBounds) {
    RandomGenerator g(7);
    bool sawMin = false;
    bool sawMaxMinusOne = false;
    // An int draw has six possible values, -3 to 2, so 5000 draws leave practically no chance of
    // missing either end.
    for (int i = 0; i < 5000; ++i) {
        const int v = g.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);   // the upper end of an int range is exclusive
        sawMin |= v == -3;
        sawMaxMinusOne |= v == 2;
        const float f = g.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        ASSERT_LE(glm::length(g.InsideUnitSphere()), 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMaxMinusOne);
    // An empty or reversed int range answers its lower argument.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 2), 5);
}

TEST(Random, SystemRandomIsIndependentOfTheSharedSequence) {
    Random::InitState(3);
    const int a = Random::Range(0, 1 << 30);
    Random::InitState(3);
    SystemRandom other(99);
    // If these draws touched the shared state, the next Range would no longer repeat a.
    for (int i = 0; i < 10; ++i) other.Next();
    EXPECT_EQ(Random::Range(0, 1 << 30), a);
    SystemRandom x(5), y(5);
    EXPECT_EQ(x.Next(0, 100), y.Next(0, 100));
}
