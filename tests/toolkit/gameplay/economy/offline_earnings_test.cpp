/*
 * Checks the offline payment from clock stamp to displayed text. Two 32-bit stamps give the
 * seconds away, those give the payable seconds or none, and these with a rate per minute give the
 * coins. Most cases sit on an edge: the one-minute threshold, the two-hour limit, rounding,
 * overflow and a clock that was moved.
 */
#include <gtest/gtest.h>

#include "toolkit/gameplay/economy/offline_earnings.h"

using QVGameplay::OfflineEarnings;

namespace {
// The coins offered for `away` seconds at `rate` coins a minute, or -1 when nothing is offered.
int Offered(int64_t away, float rate) {
    const std::optional<int> seconds = OfflineEarnings::PayableSeconds(away);
    // Keeping -1 for no offer tells it apart from an offer worth 0, which the negative rates below
    // produce.
    return seconds ? OfflineEarnings::Amount(*seconds, rate) : -1;
}
}  // namespace

TEST(OfflineEarnings, AmountsByTimeAwayAndRate) {
    struct Case { const char* what; int64_t away; float rate; int coins; };
    // Whole minutes are multiplied by a rate already rounded to an integer. So 119 s at 10 pays 1
    // x 10, three hours are cut to 120 minutes and pay 1200, and 120 s at 2.5 pays 2 x 2 = 4
    // instead of 5.
    const Case cases[] = {
        {"exactly a minute is not more than a minute", 60, 10.0f, -1},
        {"61 s: one full minute", 61, 10.0f, 10},
        {"119 s: still one full minute", 119, 10.0f, 10},
        {"120 s: two", 120, 10.0f, 20},
        {"three hours pay two", 3 * 3600, 10.0f, 1200},
        {"rate 2.5 rounds to the even 2", 120, 2.5f, 4},
        {"rate 3.5 rounds to the even 4", 120, 3.5f, 8},
        {"a clock set back pays nothing", -5000, 10.0f, -1},
        {"nothing stored: no time away", 0, 10.0f, -1},
        {"a negative rate (offline level -100) takes nothing", 3600, -196.0f, 0},
        {"a rate past any int takes nothing", 3600, -1e30f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Offered(c.away, c.rate), c.coins);
    }
}

TEST(OfflineEarnings, TheStampKeepsWorkingAcrossThe2038Wrap) {
    const int64_t wrap = int64_t{1} << 31;   // 2038-01-19 03:14:08 UTC
    struct Case { const char* what; int64_t before; int64_t after; int64_t away; };
    const Case cases[] = {
        {"an ordinary afternoon", 1'700'000'000, 1'700'003'600, 3600},
        {"stamped before the wrap, back after it", wrap - 600, wrap + 3000, 3600},
        {"both after the wrap", wrap + 10, wrap + 130, 120},
        {"the clock went back over the wrap", wrap + 100, wrap - 100, -200},
        {"stamped in 2105, back after the unsigned wrap too", (int64_t{1} << 32) - 60, (int64_t{1} << 32) + 60, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The later stamp goes first. The difference is taken around the 32-bit circle and read as
        // signed, so wrap + 3000 against wrap - 600 still gives 3600, and a clock set back gives a
        // negative number.
        EXPECT_EQ(OfflineEarnings::SecondsAway(OfflineEarnings::Stamp(c.after), OfflineEarnings::Stamp(c.before)), c.away);
    }
}

TEST(OfflineEarnings, AClockSetFarAheadPaysAtMostTwoHours) {
    const int32_t stamp = OfflineEarnings::Stamp(1'700'000'000);
    // From one second over the limit to the greatest distance that still reads as forward, 2^31 -
    // 1 seconds, the payment stays at 7200.
    for (int64_t ahead : {int64_t{7201}, int64_t{86400} * 365 * 30, (int64_t{1} << 31) - 1}) {
        SCOPED_TRACE(ahead);
        const int64_t away = OfflineEarnings::SecondsAway(OfflineEarnings::Stamp(1'700'000'000 + ahead), stamp);
        EXPECT_EQ(OfflineEarnings::PayableSeconds(away), 7200);
    }
    // The greatest distance is ambiguous on a 32-bit circle; it reads as the clock going back.
    const int64_t farthest = OfflineEarnings::SecondsAway(OfflineEarnings::Stamp(1'700'000'000 + (int64_t{1} << 31)), stamp);
    EXPECT_EQ(OfflineEarnings::PayableSeconds(farthest), std::nullopt);
}

TEST(OfflineEarnings, AmountText) {
    // 100 minutes at 25 a minute make 2500, which the number format groups as 2,500.
    EXPECT_EQ(OfflineEarnings::AmountText(OfflineEarnings::Amount(100 * 60, 25.0f), "$", "#,##0"), "$2,500");
    EXPECT_EQ(OfflineEarnings::AmountText(0, "$", "#,##0"), "$0");
    EXPECT_EQ(OfflineEarnings::Amount(7200, 1e30f), INT32_MAX) << "a runaway rate saturates instead of wrapping";
}
