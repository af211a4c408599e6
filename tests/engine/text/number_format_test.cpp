/*
 * Checks number patterns for whole numbers and decimals, the shortest text for a float, and
 * templates that take ready-made text at each placeholder. The expected strings are exact, so
 * rounding, sign, grouping and exponent form are all fixed here.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/text/number_format.h"

TEST(NumberFormat, WholeNumbersInCustomPatterns) {
    struct Case { int64_t value; const char* pattern; const char* text; };
    // Zeros set a minimum number of digits, so 7 in 000 becomes 007, while quoted text is copied
    // without its quotes. A pattern with no digit places prints only its own text.
    const Case cases[] = {
        {1500, "#,##0", "1,500"},
        {2500, "#,##0", "2,500"},
        {0, "#,##0", "0"},
        {999, "#,##0", "999"},
        {1234567, "#,##0", "1,234,567"},
        {-1234567, "#,##0", "-1,234,567"},
        {INT64_MIN, "#,##0", "-9,223,372,036,854,775,808"},
        {7, "000", "007"},
        {1500, "#,##0.00", "1,500.00"},
        {42, "0 'coins'", "42 coins"},
        {42, "", "42"},
        {42, "coins", "coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern), c.text);
    }
}

TEST(NumberFormat, DecimalsRoundHalfAwayFromZero) {
    struct Case { double value; const char* pattern; const char* text; };
    // 2.5 becomes 3, where rounding half to even would give 2. A # before the point prints no
    // zero, so 0.5 gives .5, and a negative number that rounds to zero loses its sign.
    const Case cases[] = {
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {1234.5678, "#,##0.00", "1,234.57"},
        {0.5, "#.##", ".5"},
        {1.0, "0.##", "1"},
        {-0.001, "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern), c.text);
    }
}

TEST(NumberFormat, FloatTextIsTheShortestThatReadsBack) {
    struct Case { float value; const char* text; };
    // 0.1f is not exactly 0.1, but 0.1 is the shortest text that parses back to the same float.
    // Negative zero keeps its sign here.
    const Case cases[] = {
        {2.5f, "2.5"}, {3.0f, "3"}, {0.1f, "0.1"}, {1.1f, "1.1"}, {100000.0f, "100000"},
        {1e15f, "1E+15"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"}, {-0.0f, "-0"}, {12.34f, "12.34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberFormat::FloatText(c.value), c.text);
    }
}

TEST(NumberFormat, CompositeFormatsTakeTheTextAtEveryPlaceholder) {
    EXPECT_EQ(NumberFormat::Substitute("${0}", "1,500"), "$1,500");
    EXPECT_EQ(NumberFormat::Substitute("{0}s", "2.5"), "2.5s");
    // Read from the left, {{ gives a brace, {0} gives the text and }} gives the closing brace, so
    // x comes out as {x}.
    EXPECT_EQ(NumberFormat::Substitute("{{{0}}} and {0}", "x"), "{x} and x");
    EXPECT_EQ(NumberFormat::CompositeFormatProblem("{{{0}}} and {0}"), "");
    // The text is already formatted, so a spec inside the placeholder counts as a problem, as do
    // an unclosed and a stray brace.
    EXPECT_NE(NumberFormat::CompositeFormatProblem("{0:N}"), "");
    EXPECT_NE(NumberFormat::CompositeFormatProblem("{0"), "");
    EXPECT_NE(NumberFormat::CompositeFormatProblem("0}"), "");
}
