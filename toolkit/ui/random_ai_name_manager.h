// RandomAINameManager: display names for computer-controlled opponents, from two built-in tables
// (the general one and a Latin-only one for fonts without CJK glyphs). Names are handed out in table
// order, cycling; the variety comes from ShuffleList, which draws from the shared Random, so a seeded
// run names its opponents the same way every time.
//
// Both tables share one index. The Latin-only table is the longer one, so after draws from it the
// index can lie past the end of the general table: a draw first wraps the index into its own
// table's range (index modulo length). Wrapping rather than restarting at 0 keeps the hand-out
// moving on through the table instead of returning to its first names.
#pragma once
#include <string>
#include <vector>

class RandomAINameManager {
public:
    RandomAINameManager() = delete;

    // Reseeds the shared Random with `newSeed` when it is positive, so one seed gives one order;
    // otherwise shuffles from wherever the shared sequence stands. Every name leaves its place.
    // The index is left as it is.
    static void ShuffleList(int newSeed);
    static std::string GetRandomName();
    static std::string GetRandomNameRestricted();

    // Both tables back in their stored order and the index back to 0, as when first used.
    static void Reset();

    static const std::vector<std::string>& NameList();
    static const std::vector<std::string>& NameListRestricted();
    static int CurrentIndex();
};
