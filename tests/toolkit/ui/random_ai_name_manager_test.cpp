/*
 * Tests the static manager that hands out AI names from a general and a restricted table through
 * one shared index. A test resets the manager, shuffles with a chosen seed, then reads the tables
 * directly or draws names and compares both with what the index should give. The manager and the
 * shared random sequence both outlive a test, so the fixture puts them in a known state first.
 * Tests that compare several shuffles also reset between them, so that each shuffle starts from
 * the stored order and only the seed can make a difference.
 */
#include "toolkit/ui/random_ai_name_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/random.h"
#include "toolkit/ui/ai_name_tables.h"

namespace {

using Names = std::vector<std::string>;

Names Stored(std::span<const std::string_view> names) { return Names(names.begin(), names.end()); }

struct Order {
    Names general;
    Names restricted;
    bool operator==(const Order&) const = default;
};

// Copies both lists, which the manager returns by reference, so a saved order stays as it was when
// the manager is reset or shuffled again.
Order CurrentOrder() {
    return {RandomAINameManager::NameList(), RandomAINameManager::NameListRestricted()};
}

// Names whose place would not show a move: a name stored twice may land on its twin's place.
std::vector<size_t> PlacesOfSingleNames(const Names& stored) {
    // Two passes: the first counts how often a name occurs, the second keeps the places of names
    // counted once. For {X, Y, X} the counts are X 2 and Y 1, so the result is {1}.
    std::map<std::string, int> counts;
    for (const std::string& name : stored) ++counts[name];
    std::vector<size_t> places;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (counts[stored[i]] == 1) places.push_back(i);
    }
    return places;
}

class RandomAINameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RandomAINameManager::Reset();
        // A shuffle with a seed of zero or less draws from this shared sequence, so it must not
        // depend on which tests ran earlier.
        Random::InitState(1);
    }
    // The tables and the index are static; without this a shuffled order would carry over into
    // whatever runs next in the same process.
    void TearDown() override { RandomAINameManager::Reset(); }
};

}  // namespace

TEST_F(RandomAINameManagerTest, StartsWithTheStoredTablesAndIndexZero) {
    EXPECT_EQ(RandomAINameManager::NameList(), Stored(AINameTables::General()));
    EXPECT_EQ(RandomAINameManager::NameListRestricted(), Stored(AINameTables::Restricted()));
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 0);
}

TEST_F(RandomAINameManagerTest, SameSeedGivesSameOrder) {
    RandomAINameManager::ShuffleList(7);
    const Order first = CurrentOrder();

    RandomAINameManager::Reset();
    Random::InitState(12345);            // whatever the shared sequence was doing before
    RandomAINameManager::ShuffleList(7);
    EXPECT_EQ(CurrentOrder(), first);

    RandomAINameManager::Reset();
    RandomAINameManager::ShuffleList(8);
    EXPECT_NE(CurrentOrder().general, first.general);
}

TEST_F(RandomAINameManagerTest, NonPositiveSeedShufflesWithoutReseeding) {
    // Zero is the boundary value and -3 stands for the range below it; neither may be used as a
    // seed.
    for (int seed : {0, -3}) {
        SCOPED_TRACE(seed);
        RandomAINameManager::Reset();
        Random::InitState(5);
        RandomAINameManager::ShuffleList(seed);
        const Order fromSharedState = CurrentOrder();

        RandomAINameManager::Reset();
        // A positive seed reseeds, so this shuffle starts from the same state that InitState(5)
        // set up for the one above, and the two orders must match.
        RandomAINameManager::ShuffleList(5);
        EXPECT_EQ(CurrentOrder(), fromSharedState) << "should have drawn from the state seeded with 5";

        RandomAINameManager::Reset();
        Random::InitState(5);
        // Had the shuffle reseeded itself with some fixed value, this extra draw would have no
        // effect and the order would equal the earlier one.
        Random::Range(0, 10);            // one draw further along the shared sequence
        RandomAINameManager::ShuffleList(seed);
        EXPECT_NE(CurrentOrder(), fromSharedState) << "should not have reseeded";
    }
}

TEST_F(RandomAINameManagerTest, EveryNameLeavesItsPlaceAndNoneIsLost) {
    const Order stored{Stored(AINameTables::General()), Stored(AINameTables::Restricted())};
    // The before members refer to the copies in stored, which must outlive this array. The after
    // members are functions, because the tables have to be read anew after each shuffle.
    const struct {
        const char* what;
        const Names& before;
        const Names& (*after)();
    } tables[] = {
        {"general", stored.general, &RandomAINameManager::NameList},
        {"restricted", stored.restricted, &RandomAINameManager::NameListRestricted},
    };
    // An ordinary uniform shuffle leaves one entry in place on average, so over twenty seeds it
    // would fail here; the manager's shuffle has to move every name.
    for (int seed = 1; seed <= 20; ++seed) {
        RandomAINameManager::Reset();
        RandomAINameManager::ShuffleList(seed);
        for (const auto& table : tables) {
            SCOPED_TRACE(std::string(table.what) + " seed " + std::to_string(seed));
            const Names& shuffled = table.after();
            for (size_t i : PlacesOfSingleNames(table.before)) {
                EXPECT_NE(shuffled[i], table.before[i]) << "stayed at " << i;
            }
            // Comparing sorted copies ignores the order but not the number of copies, so a lost,
            // added or doubled name shows up, including names stored twice, which the loop above
            // skips.
            Names sortedBefore = table.before;
            Names sortedAfter = shuffled;
            std::sort(sortedBefore.begin(), sortedBefore.end());
            std::sort(sortedAfter.begin(), sortedAfter.end());
            EXPECT_EQ(sortedAfter, sortedBefore);
        }
    }
}

TEST_F(RandomAINameManagerTest, ShuffleKeepsTheIndex) {
    // Three draws use places 0 to 2 and leave the index at 3. The shuffle changes the order but
    // not the index, so the next draw takes place 3 of the new order.
    for (int i = 0; i < 3; ++i) RandomAINameManager::GetRandomName();
    RandomAINameManager::ShuffleList(7);
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 3);
    EXPECT_EQ(RandomAINameManager::GetRandomName(), RandomAINameManager::NameList()[3]);
}

TEST_F(RandomAINameManagerTest, NamesComeInTableOrderAndCycle) {
    const struct {
        const char* what;
        std::string (*draw)();
        const Names& (*table)();
    } cases[] = {
        {"general", &RandomAINameManager::GetRandomName, &RandomAINameManager::NameList},
        {"restricted", &RandomAINameManager::GetRandomNameRestricted,
         &RandomAINameManager::NameListRestricted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RandomAINameManager::Reset();
        RandomAINameManager::ShuffleList(7);
        const Names& table = c.table();
        Names drawn;
        // Drawing exactly as many names as the table holds must give the table itself and leave
        // the index at 0: the wrap happens on the last draw of a round, not on the first draw of
        // the next.
        for (size_t i = 0; i < table.size(); ++i) drawn.push_back(c.draw());
        EXPECT_EQ(drawn, table) << "the last call of a round returns the last entry";
        EXPECT_EQ(RandomAINameManager::CurrentIndex(), 0);
        EXPECT_EQ(c.draw(), table.front()) << "the next round starts with the first entry again";
    }
}

// The index is shared; past the general table's end it wraps into range rather than restarting.
TEST_F(RandomAINameManagerTest, TablesHandTheIndexOver) {
    enum Table { GENERAL, RESTRICTED };
    const struct {
        const char* what;
        Table first;
        int draws;
        // The general table has 255 entries and the restricted one 270. After 260 restricted draws
        // the index is 260, which is beyond the general table, so the next general draw uses 260 -
        // 255 = 5 and leaves the index at 6. After 270 draws the restricted round has already
        // wrapped to 0, so place 0 is used.
        size_t expectedPlace;     // in the other table, for the draw that follows
        int indexAfter;
    } cases[] = {
        {"general draws carry on in the restricted table", GENERAL, 100, 100, 101},
        {"a full general round puts the restricted table at 0", GENERAL, 255, 0, 1},
        {"restricted index at the general length wraps to 0", RESTRICTED, 255, 0, 1},
        {"restricted index past the general end wraps", RESTRICTED, 260, 5, 6},
        {"restricted index at its last place", RESTRICTED, 269, 14, 15},
        {"restricted round complete", RESTRICTED, 270, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RandomAINameManager::Reset();
        RandomAINameManager::ShuffleList(3);
        for (int i = 0; i < c.draws; ++i) {
            c.first == GENERAL ? RandomAINameManager::GetRandomName()
                               : RandomAINameManager::GetRandomNameRestricted();
        }
        // This single draw from the other table is the handover under test; the draws before it
        // only bring the index to the wanted value.
        const std::string name = c.first == GENERAL ? RandomAINameManager::GetRandomNameRestricted()
                                                    : RandomAINameManager::GetRandomName();
        const Names& other = c.first == GENERAL ? RandomAINameManager::NameListRestricted()
                                                : RandomAINameManager::NameList();
        EXPECT_EQ(name, other[c.expectedPlace]);
        EXPECT_EQ(RandomAINameManager::CurrentIndex(), c.indexAfter);
    }
}
