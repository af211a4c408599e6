/*
 * Checks the text put into captions: whole numbers grouped in threes, and numbered holes filled
 * from an argument list with an optional spec after a colon. A caption that can't be filled comes
 * back unchanged, so the mistake is visible on screen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/text/number_format.h"

TEST(NumberFormat, GroupsThousandsWithCommas) {
    struct Case { const char* what; int64_t value; const char* text; };
    // The smallest 64-bit value has no positive counterpart in its type, so grouping can't simply
    // negate the number and add a sign.
    const Case cases[] = {
        {"the upgrade cost",          1500, "1,500"},
        {"zero",                      0, "0"},
        {"under a thousand",          999, "999"},
        {"exactly a thousand",        1000, "1,000"},
        {"a group of three at the front", 123456789, "123,456,789"},
        {"negative",                  -1500, "-1,500"},
        {"negative under a thousand", -7, "-7"},
        {"largest 64-bit",            std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {"smallest 64-bit",           std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NumberFormat::Grouped(c.value), c.text);
    }
}

TEST(NumberFormat, FillsHolesInCaptions) {
    using NumberFormat::Format;
    EXPECT_EQ(Format("LEVEL {0}", {3}), "LEVEL 3");
    // Too large for 32 bits, hence the int64_t. Without a spec the digits are not grouped.
    EXPECT_EQ(Format("{0} coins for {1}", {int64_t(5000000000), "you"}), "5000000000 coins for you");
    EXPECT_EQ(Format("{0:n0}", {int64_t(1234567)}), "1,234,567");
    EXPECT_EQ(Format("x{0:#,##0}", {-1500}), "x-1,500");
    EXPECT_EQ(Format("{0:00}:{1:00}", {2, 5}), "02:05");
    EXPECT_EQ(Format("{1}{0}{1}", {"a", "b"}), "bab");
    // Rounds to a whole number before grouping, so 1499.6 becomes 1500 and then 1,500.
    EXPECT_EQ(Format("{0:n0}", {1499.6}), "1,500");
    EXPECT_EQ(Format("{0}", {2.5}), "2.5");
    // Doubled braces stand for single ones, so {{0}} prints {0} and takes no argument.
    EXPECT_EQ(Format("{{0}} is {0}", {1}), "{0} is 1");
}

TEST(NumberFormat, BadCaptionsShowThemselvesInsteadOfCrashing) {
    using NumberFormat::Format;
    struct Case { const char* pattern; const char* text; };
    const Case cases[] = {
        {"missing {1}", "missing {1}"},
        {"unclosed {0", "unclosed {0"},
        {"not a number {x}", "not a number {x}"},
        {"empty {}", "empty {}"},
        {"unknown spec {0:q}", "unknown spec {0:q}"},
        {"huge index {99999999}", "huge index {99999999}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // There is one argument, so only index 0 exists; 1 and 99999999 are both out of range.
        EXPECT_EQ(Format(c.pattern, {7}), c.text);
    }
}
