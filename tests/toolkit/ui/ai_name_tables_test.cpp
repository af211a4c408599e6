/*
 * Checks the two name tables as data: their encoding, their layout by script, their repeats and
 * the names they share. Decode turns a name into code points, ScriptOf reduces those to one
 * script, and ScriptRuns folds a table into runs of neighbouring names with the same script, which
 * a test compares with the expected layout. The counts are exact, so adding, removing or moving a
 * name usually means changing the numbers here too.
 */
#include "toolkit/ui/ai_name_tables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, no cut-off sequences.
std::optional<std::vector<char32_t>> Decode(std::string_view text) {
    // An empty text gives an empty list, not a failure; callers that care must check for it.
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        // The lead byte sets the sequence length, its own payload bits and the smallest code point
        // that needs that length. C3 A9 starts as 3, then becomes (3 << 6) | 0x29 = 0xE9.
        int length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead < 0x80) { length = 1; cp = lead; }
        else if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; minimum = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; minimum = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; minimum = 0x10000; }
        else return std::nullopt;
        // Must come before the loop below, which reads up to length - 1 bytes past the lead.
        if (i + length > text.size()) return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        // `minimum` catches overlong forms: C0 80 decodes to 0, which is below 0x80 and is
        // refused.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += length;
    }
    return out;
}

enum class Script { Latin, Han, Hiragana, Hangul, Other };

const char* ScriptName(Script s) {
    switch (s) {
        case Script::Latin: return "Latin";
        case Script::Han: return "Han";
        case Script::Hiragana: return "hiragana";
        case Script::Hangul: return "Hangul";
        case Script::Other: return "other";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

// Latin takes printable ASCII (handles carry digits and symbols) and the accented Latin letters;
// a space, a control character or a letter of any other script makes the name "other".
Script ScriptOf(char32_t cp) {
    if (cp > 0x20 && cp < 0x7F) return Script::Latin;
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented
    // letters.
    if (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7) return Script::Latin;
    // Only the main block of Han characters counts. Rarer ones outside it end up as Other, as does
    // katakana, which has no range here.
    if (cp >= 0x4E00 && cp <= 0x9FFF) return Script::Han;
    if (cp >= 0x3041 && cp <= 0x309F) return Script::Hiragana;
    if (cp >= 0xAC00 && cp <= 0xD7A3) return Script::Hangul;
    return Script::Other;
}

// The one script every character of the name is written in, or Other for a mix or an empty name.
Script ScriptOf(std::string_view name) {
    const auto codePoints = Decode(name);
    // Broken UTF-8 is reported as Other too, so a bad name also breaks a run in the layout tests.
    if (!codePoints || codePoints->empty()) return Script::Other;
    const Script first = ScriptOf(codePoints->front());
    for (char32_t cp : *codePoints) {
        if (ScriptOf(cp) != first) return Script::Other;
    }
    return first;
}

// The equality operator lets whole vectors of runs be compared, and PrintTo makes a mismatch
// readable, as in "62 Latin".
struct ScriptRun {
    Script script;
    int count;
    bool operator==(const ScriptRun&) const = default;
};

void PrintTo(const ScriptRun& run, std::ostream* os) { *os << run.count << " " << ScriptName(run.script); }

std::vector<ScriptRun> ScriptRuns(std::span<const std::string_view> names) {
    std::vector<ScriptRun> runs;
    for (std::string_view name : names) {
        const Script script = ScriptOf(name);
        // Only neighbours are merged: Latin, Latin, Han, Latin gives runs of 2, 1 and 1, so the
        // order of the table matters as well as its totals.
        if (runs.empty() || runs.back().script != script) runs.push_back({script, 0});
        ++runs.back().count;
    }
    return runs;
}

size_t DistinctCount(std::span<const std::string_view> names) {
    // The set compares the characters, not the addresses, so equal names in different rows count
    // once.
    return std::set<std::string_view>(names.begin(), names.end()).size();
}

}  // namespace

TEST(AINameTables, EveryNameIsValidUtf8) {
    for (auto table : {std::span<const std::string_view>(AINameTables::General()),
                       std::span<const std::string_view>(AINameTables::Restricted())}) {
        for (std::string_view name : table) {
            EXPECT_TRUE(Decode(name).has_value()) << "not UTF-8: " << std::string(name);
        }
    }
}

TEST(AINameTables, GeneralTableIsLaidOutByScript) {
    // The runs add up to 255 names, against 252 distinct ones, so three rows repeat an earlier
    // name.
    const std::vector<ScriptRun> expected = {
        {Script::Latin, 62}, {Script::Han, 20}, {Script::Hiragana, 11}, {Script::Hangul, 10},
        {Script::Latin, 85}, {Script::Han, 20}, {Script::Hiragana, 11}, {Script::Hangul, 10},
        {Script::Latin, 26},
    };
    EXPECT_EQ(ScriptRuns(AINameTables::General()), expected);
    EXPECT_EQ(DistinctCount(AINameTables::General()), 252u);
}

TEST(AINameTables, RestrictedTableIsLatinOnly) {
    const auto restricted = AINameTables::Restricted();
    // One run of 270 also proves that no name is empty or contains a space, since either would be
    // Other.
    const std::vector<ScriptRun> expected = {{Script::Latin, 270}};
    EXPECT_EQ(ScriptRuns(restricted), expected);
    EXPECT_EQ(DistinctCount(restricted), 269u);
}

TEST(AINameTables, RestrictedTableOverlapsTheGeneralOne) {
    const auto general = AINameTables::General();
    const auto restricted = AINameTables::Restricted();
    // The two tables begin with the same 32 names in the same order.
    for (size_t i = 0; i < 32; ++i) {
        EXPECT_EQ(restricted[i], general[i]) << "at " << i;
    }
    const std::set<std::string_view> inGeneral(general.begin(), general.end());
    int shared = 0;
    // Counts rows of the restricted table, so a name repeated there would count twice. The other
    // 101 of its 270 rows are not in the general table.
    for (std::string_view name : restricted) shared += inGeneral.count(name) ? 1 : 0;
    EXPECT_EQ(shared, 169);
}

TEST(AINameTables, RestrictedTableHoldsHandles) {
    int digitsOnly = 0;
    int symbolsOnly = 0;
    for (std::string_view name : AINameTables::Restricted()) {
        const auto all = [&](auto pred) {
            for (char c : name) {
                // The cast matters because the character functions have undefined behaviour for
                // negative values, which bytes of accented letters can be where char is signed. An
                // empty name would pass any test here.
                if (!pred(static_cast<unsigned char>(c))) return false;
            }
            return true;
        };
        digitsOnly += all([](unsigned char c) { return std::isdigit(c) != 0; }) ? 1 : 0;
        symbolsOnly += all([](unsigned char c) { return std::ispunct(c) != 0; }) ? 1 : 0;
    }
    EXPECT_GE(digitsOnly, 2) << "a few handles are made of digits only";
    EXPECT_EQ(symbolsOnly, 1) << "one handle is made only of punctuation symbols";
}
