/*
 * Drives a CosmeticManager over a small catalogue of hats and checks its rules for unlocking,
 * skipping, equipping and cycling, along with what gets saved. Requests go to the manager by
 * client id, and the UnlockManager behind Unlocks() shows the resulting unlocked, skipped, seen
 * and current items. The fixture records the three notices in the order they arrive, so both their
 * order and their number can be checked. Reading back through Saved() restarts first, and no test
 * touches an earlier manager after that.
 */
#include "toolkit/gameplay/cosmetics/cosmetic_manager.h"

#include "core/qorvin.h"
#include "engine/base/log.h"
#include "tests/toolkit/gameplay/cosmetics/cosmetics_fixture.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay_submodule.h"

using QVCore::Qorvin;
using QVGameplay::CosmeticCatalogue;
using QVGameplay::CosmeticManager;
using QVGameplay::UnlockManager;
using Ids = std::vector<std::string>;
using Keys = BucketGameplaySubmodule;

namespace {

// The catalogue is named "hats", the same name the tests pass to Qorvin when they read or plant
// saved values. Names and prefab paths are built from the id, so "A" has the path "Prefabs/HatA".
CosmeticCatalogue Items(const Ids& ids, const std::string& defaultId = "A") {
    CosmeticCatalogue catalogue{"hats", defaultId, {}};
    for (const std::string& id : ids) catalogue.cosmetics.push_back({id, "Hat " + id, "Prefabs/Hat" + id, {}});
    return catalogue;
}

struct CosmeticManagerTest : CosmeticsFixture {
    // Declared before the connections below, whose handlers append to it. These are member
    // initialisers, so listening begins before a test can make a manager.
    std::vector<std::string> notices;
    Signal<const std::string&>::Token equipped = UnlockManager::CosmeticEquipped().Connect(
        [this](const std::string& id) { notices.push_back("equipped " + id); });
    Signal<const std::string&>::Token unlocked = UnlockManager::CosmeticUnlocked().Connect(
        [this](const std::string& id) { notices.push_back("unlocked " + id); });
    Signal<const std::string&>::Token skipped = UnlockManager::CosmeticSkipped().Connect(
        [this](const std::string& id) { notices.push_back("skipped " + id); });

    // The signals are reached through static calls and the handlers hold a pointer to this
    // fixture. Left connected, they would write into a destroyed object when a later test sends a
    // notice.
    ~CosmeticManagerTest() override {
        UnlockManager::CosmeticEquipped().Disconnect(equipped);
        UnlockManager::CosmeticUnlocked().Disconnect(unlocked);
        UnlockManager::CosmeticSkipped().Disconnect(skipped);
    }

    CosmeticManager* Make(const Ids& ids = {"A", "B", "C"}) {
        CosmeticManager* manager = scene->CreateGameObject("Cosmetics")->AddComponent<CosmeticManager>(Items(ids));
        Frame();   // configured before its first frame
        return manager;
    }
    // What reached the device, read back by a fresh process.
    Ids Saved(const char* key) {
        // One restart is enough for several checks: after this call the tests read further keys
        // straight from Qorvin.
        Restart();
        return Qorvin::GetList(key, "hats");
    }
};

}  // namespace

TEST_F(CosmeticManagerTest, AFirstRunOwnsEquipsAndHasSeenTheDefaultAndSavesIt) {
    const UnlockManager& lists = Make()->Unlocks();
    EXPECT_EQ(lists.GetUnlockedItems(), Ids{"A"});
    EXPECT_EQ(lists.GetCurrentCosmetic(), "A");
    EXPECT_EQ(lists.GetSeenCosmetics(), Ids{"A"});
    EXPECT_EQ(lists.GetSkippedItems(), Ids{});
    EXPECT_EQ(Saved(Keys::UNLOCKED_ITEMS), Ids{"A"});
    EXPECT_EQ(Qorvin::GetList(Keys::SEEN_COSMETICS, "hats"), Ids{"A"});
    EXPECT_EQ(Qorvin::GetString(Keys::CURRENT_COSMETIC_ITEM, "", "hats"), "A");
}

TEST_F(CosmeticManagerTest, UnlockingEquipsThenNotifiesAndReachesTheDeviceAtOnce) {
    CosmeticManager* manager = Make();
    // Passing true equips the item as well. Tests that only need ownership pass false, which
    // leaves the equipped item as it was.
    manager->UnlockItemWithClientID("B", true);
    EXPECT_EQ(notices, (Ids{"equipped B", "unlocked B"}));
    EXPECT_EQ(manager->Unlocks().GetSeenCosmetics(), (Ids{"A", "B"}));
    EXPECT_EQ(manager->GetClientIDOfCurrentCosmetic(), "B");
    manager->UnlockItemWithClientID("B", true);
    EXPECT_EQ(notices.size(), 2u) << "an owned item unlocks once";
    EXPECT_EQ(Saved(Keys::UNLOCKED_ITEMS), (Ids{"A", "B"}));
    EXPECT_EQ(Qorvin::GetString(Keys::CURRENT_COSMETIC_ITEM, "", "hats"), "B");
    // The next start reads it back rather than starting over.
    CosmeticManager* again = Make();
    EXPECT_EQ(again->Unlocks().GetUnlockedItems(), (Ids{"A", "B"}));
    EXPECT_EQ(again->GetClientIDOfCurrentCosmetic(), "B");
}

TEST_F(CosmeticManagerTest, InvalidIdsAreLoggedAndChangeNothing) {
    CosmeticManager* manager = Make();
    struct Case { std::string id; bool skip; const char* error; };
    // The message begins with the id itself, so an empty id leaves just the spaces in front of the
    // fixed text.
    const Case cases[] = {
        {"Z", false, "Z  is not a valid unlock id"},
        {"", false, "  is not a valid unlock id"},
        {"Z", true, "Z  is not a valid client id to skip"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.skip ? manager->SkipItemWithClientID(c.id) : manager->UnlockItemWithClientID(c.id, true);
        EXPECT_TRUE(log.ContainsError(c.error)) << c.error;
    }
    // Unlike the ids in the table, C is in the catalogue, so here it is ownership that decides.
    manager->EquipCosmetic("C");   // not owned
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(manager->Unlocks().GetUnlockedItems(), Ids{"A"});
    EXPECT_EQ(manager->Unlocks().GetSeenCosmetics(), Ids{"A"});
    EXPECT_EQ(manager->GetClientIDOfCurrentCosmetic(), "A");
}

// Skipping only postpones an item until every item has been offered once.
TEST_F(CosmeticManagerTest, SkippedItemsComeBackOnceEveryItemHasBeenOffered) {
    CosmeticManager* manager = Make();
    manager->SkipItemWithClientID("B");
    EXPECT_EQ(notices, Ids{"skipped B"});
    EXPECT_EQ(manager->Unlocks().GetSeenCosmetics(), (Ids{"A", "B"}));
    EXPECT_TRUE(manager->HasSkippedCosmetic("B"));
    // Seen becomes A, B, C, three of three items, which brings the skipped B back: it leaves both
    // the seen and the skipped list, and A and C stay seen.
    manager->UnlockItemWithClientID("C", false);
    EXPECT_EQ(manager->Unlocks().GetSeenCosmetics(), (Ids{"A", "C"}));
    EXPECT_FALSE(manager->HasSkippedCosmetic("B"));
    EXPECT_EQ(Saved(Keys::SKIPPED_ITEMS), Ids{});
    EXPECT_EQ(Qorvin::GetList(Keys::SEEN_COSMETICS, "hats"), (Ids{"A", "C"}));
}

TEST_F(CosmeticManagerTest, RepeatedOffersOverfillTheSeenListAndSkipsStopComingBack) {
    CosmeticManager* manager = Make({"A", "B", "C", "D", "E"});
    manager->SkipItemWithClientID("B");
    manager->SkipItemWithClientID("B");
    manager->UnlockItemWithClientID("B", false);
    // Each skip and each unlock adds its own entry, even for an id already there: A from the first
    // run, then B three times. That is four entries for two different items. Unlocking B does not
    // take it off the skipped list either.
    EXPECT_EQ(manager->Unlocks().GetSeenCosmetics(), (Ids{"A", "B", "B", "B"}));
    EXPECT_EQ(manager->Unlocks().GetSkippedItems(), (Ids{"B", "B"}));
    // Before items come back, seen is A, B, B, B, C and skipped is B, B, C. B is taken out of seen
    // once although it was skipped twice, and C once, which leaves A, B, B.
    manager->SkipItemWithClientID("C");   // five seen of five items: each skipped item leaves the seen list once
    EXPECT_EQ(manager->Unlocks().GetSeenCosmetics(), (Ids{"A", "B", "B"}));
    EXPECT_EQ(manager->Unlocks().GetSkippedItems(), Ids{});
    manager->UnlockItemWithClientID("C", false);
    manager->UnlockItemWithClientID("D", false);   // five again, nothing skipped to bring back
    manager->SkipItemWithClientID("E");
    // The entries are now A, B, B, C, D, E: six against five items, because B counts twice.
    EXPECT_EQ(manager->Unlocks().GetSeenCosmeticCount(), 6) << "more seen than items";
    EXPECT_TRUE(manager->HasSkippedCosmetic("E")) << "so a skip no longer comes back";
}

TEST_F(CosmeticManagerTest, CyclingWrapsRoundTheOwnedItemsInAuthoredOrder) {
    CosmeticManager* manager = Make({"A", "B", "C", "D", "E"});
    // D is unlocked before B on purpose, so a walk in unlocking order would give D first and fail.
    manager->UnlockItemWithClientID("D", false);
    manager->UnlockItemWithClientID("B", false);   // owned: A, B, D in authored order
    const Ids forwards = {"B", "D", "A", "B"};
    for (const std::string& expected : forwards) {
        manager->CycleForwardsThroughCosmetics();
        EXPECT_EQ(manager->GetClientIDOfCurrentCosmetic(), expected);
    }
    // Starts from B, where the forward walk stopped, so the step after A has to wrap to D, the
    // last owned item.
    const Ids backwards = {"A", "D", "B", "A"};
    for (const std::string& expected : backwards) {
        manager->CycleBackwardThroughCosmetics();
        EXPECT_EQ(manager->GetClientIDOfCurrentCosmetic(), expected);
    }
    // The backward walk ended on A, so the look-ups below start from A, the first item in the
    // list.
    manager->SkipItemWithClientID("C");
    EXPECT_EQ(manager->GetNextSkippableCosmeticID(), "B");
    EXPECT_EQ(manager->GetIndexBasedOnSkippableEquipped(true), 0);
    EXPECT_EQ(manager->GetAllSkippableCosmeticsInGame(true).size(), 4u);
}

// A save may hold ids a later list no longer has; the walk counts what is authored.
TEST_F(CosmeticManagerTest, AnEquippedOrOwnedIdNoLongerAuthoredNeitherBreaksTheWalkNorTheLookUps) {
    // Written before the manager exists, so it loads these values as the save of an earlier run.
    Qorvin::SetList(Keys::UNLOCKED_ITEMS, {"A", "Gone", "C"}, "hats");
    Qorvin::SetString(Keys::CURRENT_COSMETIC_ITEM, "Gone", "hats");
    CosmeticManager* manager = Make();
    EXPECT_EQ(manager->GetEquippedCosmetic().clientID, "A") << "an unknown id reads as the default item";
    EXPECT_EQ(manager->GetEquipped(), "Prefabs/HatA");
    // The unknown equipped id stands for A, and B is not owned, so the next item is C.
    EXPECT_EQ(manager->GetNextCosmeticID(), "C");
    // The first step goes to C and the second wraps to A. "Gone" takes no turn in the walk,
    // although the save lists it as owned.
    manager->CycleForwardsThroughCosmetics();
    manager->CycleForwardsThroughCosmetics();
    EXPECT_EQ(manager->GetClientIDOfCurrentCosmetic(), "A");
    LogCapture log;
    // Two positions, not three: of the saved ids only A and C are still in the catalogue.
    EXPECT_EQ(manager->ClientIDFromUnlockedIndex(5, true), "");
    EXPECT_TRUE(log.ContainsError("no cosmetic at position 5 of 2"));
}

TEST_F(CosmeticManagerTest, CountsAndTheSwitchedOffUnlockQueue) {
    struct Case { Ids items; int count; };
    // The count is one less than the number of items, 4 giving 3 and 2 giving 1, but a single item
    // still counts as 1.
    for (const Case& c : {Case{{"A"}, 1}, Case{{"A", "B"}, 1}, Case{{"A", "B", "C", "D"}, 3}}) {
        // Built without a scene object or a frame, so the count must come from the catalogue
        // alone.
        CosmeticManager manager(Items(c.items));
        EXPECT_EQ(manager.NumberOfCosmetics(), c.count) << c.items.size() << " items";
    }
    CosmeticManager* manager = Make();
    // B and C are still locked here, yet no next unlock is offered and the check below reports
    // everything as unlocked. Code that calls either one must not read the answer as a statement
    // about ownership.
    EXPECT_EQ(manager->GetNextUnlock(false), nullptr);
    EXPECT_TRUE(manager->HasUnlockedAllItemsInCosmeticOrder());
}
