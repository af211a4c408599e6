/*
 * Checks how an Accessor turns an index into an item, how its current index outlives a restart and
 * how its list is edited, then how a palette manager picks by level. The main subject is an
 * accessor over the numbers 0 to 9, where each item equals its position, so expected items can be
 * read as positions. An index that cannot be served gives a null pointer and a logged error, which
 * LogCapture collects. The restart test saves and flushes first, then makes a new accessor to read
 * the index back.
 */
#include "toolkit/gameplay/cosmetics/accessor.h"

#include "toolkit/gameplay/cosmetics/simple_palette_manager.h"
#include "tests/toolkit/gameplay/cosmetics/cosmetics_fixture.h"

using QVGameplay::Accessor;
using QVGameplay::SimplePaletteManager;
using QVGameplay::SimplePaletteScriptable;

namespace {

// Supplies just the two parts of the save key and the choice of store. The restart test reads the
// joined key from prefs by its full name, so changing the sub-key here breaks that check.
class Numbers final : public Accessor<Numbers, int> {
public:
    explicit Numbers(bool buckets) : m_buckets(buckets) {}
    std::string SetIndexSaveKey() override { return BucketAccessorTest::ACCESSOR_INDEX; }
    std::string SetIndexSaveSubKey() override { return "_numbers"; }
    bool UseBuckets() override { return m_buckets; }

private:
    bool m_buckets;
};

struct AccessorTest : CosmeticsFixture {
    Numbers* Make(bool buckets = false) {
        Numbers* numbers = scene->CreateGameObject("Numbers")->AddComponent<Numbers>(buckets);
        numbers->SetList({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        return numbers;
    }
};

// The item served for an index, or -1 when it is refused.
int Served(const Numbers& numbers, int index) {
    // The test list has no -1, so a refusal cannot be mistaken for an item.
    const int* item = numbers.Get(index);
    return item ? *item : -1;
}

}  // namespace

TEST_F(AccessorTest, LoopingIndicesWrapOrCycleThroughTheLastItems) {
    Numbers* numbers = Make();
    struct Case { bool loop; int lastX; bool clamp; int index; int item; };
    // With lastX 3 an index past the end cycles through 7, 8 and 9: index 13 is 3 past the first
    // looped one, 3 % 3 = 0, so it gives 7. For 2000000000 the remainder is 1, which gives 8. With
    // lastX -1 the whole list repeats, so 12 gives 2, but a negative index gives the first item
    // and does not wrap from the end.
    const Case cases[] = {
        {true, 3, false, 9, 9},   {true, 3, false, 10, 7}, {true, 3, false, 11, 8},  {true, 3, false, 12, 9},
        {true, 3, false, 13, 7},  {true, 3, false, 2000000000, 8},                   // computed, not stepped
        {true, -1, false, 12, 2}, {true, -1, false, -3, 0}, {true, -1, false, 9, 9},
        {true, 10, false, 23, 3}, {true, 1, false, 50, 9},
        {false, -1, true, 42, 9}, {false, -1, true, 4, 4},  {false, -1, false, 4, 4},
    };
    for (const Case& c : cases) {
        numbers->SetLooping(c.loop, c.lastX);
        numbers->SetClamp(c.clamp);
        EXPECT_EQ(Served(*numbers, c.index), c.item) << "loop " << c.loop << " lastX " << c.lastX << " index " << c.index;
    }
}

TEST_F(AccessorTest, RequestsThatCannotBeServedAreRefusedNamingTheObject) {
    Numbers* numbers = Make();
    struct Case { const char* what; bool loop; int lastX; bool clamp; int index; const char* error; };
    // Index 3 in the third row lies inside the list, so a bad loopLastX is refused even when no
    // looping is needed.
    const Case cases[] = {
        {"loopLastX 0", true, 0, false, 12, "loopLastX 0 must be -1 or 1 to 10"},
        {"loopLastX past the list", true, 11, false, 12, "loopLastX 11 must be -1 or 1 to 10"},
        {"loopLastX -2", true, -2, false, 3, "loopLastX -2 must be -1 or 1 to 10"},
        {"past the end, no loop, no clamp", false, -1, false, 10, "index 10 is outside its 10 items"},
        {"negative while clamping", false, -1, true, -1, "index -1 is outside its 10 items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        numbers->SetLooping(c.loop, c.lastX);
        numbers->SetClamp(c.clamp);
        // A new capture for each case, so an earlier case's message cannot satisfy these checks.
        LogCapture log;
        EXPECT_EQ(numbers->Get(c.index), nullptr);
        EXPECT_TRUE(log.ContainsError("Numbers\" cannot serve an item: ")) << "names the object";
        EXPECT_TRUE(log.ContainsError(c.error));
    }
    numbers->SetList({});
    numbers->SetLooping(true, -1);
    LogCapture log;
    EXPECT_EQ(numbers->Get(0), nullptr) << "no modulo by zero";
    EXPECT_EQ(numbers->GetRandom(), nullptr);
    EXPECT_TRUE(log.ContainsError("it has no items"));
}

// Local first, then buckets: the bucket index never touches the local one.
TEST_F(AccessorTest, TheIndexIsKeptLocallyOrInTheSaveStoreAndSurvivesARestart) {
    for (bool buckets : {false, true}) {
        SCOPED_TRACE(buckets ? "buckets" : "local");
        Numbers* numbers = Make(buckets);
        EXPECT_EQ(numbers->GetIndex(-1), -1) << "nothing saved yet";
        // The two passes start from different values, 3 + 2 = 5 locally and 1 + 2 = 3 in buckets,
        // so the stores can be told apart.
        numbers->SetIndex(buckets ? 1 : 3);
        numbers->IncrementIndex(2);
        const int expected = buckets ? 3 : 5;
        EXPECT_EQ(*numbers->GetCurrent(), expected);
        QVCore::Qorvin::Save();   // what going to the background does
        prefs->Flush();
        Restart();
        EXPECT_EQ(Make(buckets)->GetIndex(0), expected);
        // Expects 5 in both passes: the bucket pass must leave the value from the local pass
        // alone, and a write to the wrong store would show 3.
        EXPECT_EQ(prefs->GetInt("accessor_index_numbers", -1), 5);
        Restart();
    }
}

TEST_F(AccessorTest, ListEditingAppendsAndRemovesFirstOccurrences) {
    Numbers* numbers = Make();
    numbers->SetList({1, 2, 1});
    numbers->Add(std::vector<int>{3, 1});
    numbers->Remove(1);
    numbers->Remove(std::vector<int>{1, 7});
    // The list grows to 1, 2, 1, 3, 1. Removing 1 leaves 2, 1, 3, 1, and removing 1 and 7 leaves
    // 2, 3, 1; the 7 is not there and is passed over.
    EXPECT_EQ(numbers->GetList(), (std::vector<int>{2, 3, 1}));
}

TEST_F(AccessorTest, PalettesRepeatByLevelAndBadRequestsAreRefused) {
    SimplePaletteManager* palettes =
        scene->CreateGameObject("Palettes")->AddComponent<SimplePaletteManager>(std::vector<SimplePaletteScriptable>(3));
    // With three palettes level 4 gives 4 % 3 = 1. The palettes are all default-made, so it is
    // their addresses that tell them apart.
    EXPECT_EQ(palettes->GetPaletteForLevel(4), palettes->GetPaletteForLevel(1));
    EXPECT_NE(palettes->GetPaletteForLevel(2), palettes->GetPaletteForLevel(1));
    LogCapture log;
    EXPECT_EQ(palettes->GetPaletteForLevel(-1), nullptr);
    EXPECT_TRUE(log.ContainsError("SimplePaletteManager on \"Palettes\" cannot give a palette for level -1: the level "
                                  "index is negative"));
    scene->Destroy(&palettes->GetGameObject());
    Frame();
    SimplePaletteManager* empty = scene->CreateGameObject("NoPalettes")->AddComponent<SimplePaletteManager>();
    EXPECT_EQ(empty->GetPaletteForLevel(0), nullptr);
    EXPECT_TRUE(log.ContainsError("on \"NoPalettes\" cannot give a palette for level 0: it has no palettes"));
}
