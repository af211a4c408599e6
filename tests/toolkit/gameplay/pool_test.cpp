/*
 * Exercises a pool that builds elements up front, lends them by component type and takes them
 * back. Idle elements wait inactive under the shelf, the default parent, and may be lent to the
 * table. The two stand on different axes, so a coin's world position tells which parent placed it
 * and whether its local offset was kept.
 */
#include "toolkit/gameplay/pool.h"

#include <set>

#include "tests/toolkit/gameplay/tween_fixture.h"

using QVGameplay::Pool;

namespace {

struct Coin final : Component {};
// Never attached to a coin, so asking for it is a request of the wrong type.
struct Gem final : Component {};

GameObject* BuildCoin(Scene& scene, Transform* parent) {
    GameObject* coin = scene.CreateGameObject("Coin", parent);
    // This offset of 1 in y is the local layout that the placement tests look for under either
    // parent.
    coin->GetTransform().SetLocalPosition(Vec3(0, 1, 0));
    coin->AddComponent<Coin>();
    return coin;
}

struct PoolTest : TweenFixture {
    GameObject* shelf = scene.CreateGameObject("shelf");
    GameObject* table = scene.CreateGameObject("table");
    PoolTest() {
        shelf->GetTransform().SetPosition(Vec3(10, 0, 0));
        table->GetTransform().SetPosition(Vec3(0, 0, 5));
    }
};

}  // namespace

TEST_F(PoolTest, FixedPoolRunsDryAndHandsBackWhatWasReturned) {
    Pool pool(false, BuildCoin, 3, &shelf->GetTransform());
    ASSERT_EQ(shelf->GetTransform().ChildCount(), 3u);
    for (Transform* idle : shelf->GetTransform().Children()) {
        EXPECT_EQ(idle->GetGameObject().Name(), "Coin");
        EXPECT_FALSE(idle->GetGameObject().ActiveSelf());
        EXPECT_EQ(idle->Position(), Vec3(10, 1, 0)) << "kept its local layout under the default parent";
    }
    // A set drops repeated pointers, so a size of 3 proves that three different coins were lent.
    std::set<Coin*> handedOut;
    for (int i = 0; i < 3; ++i) {
        Coin* coin = pool.GetElement<Coin>();
        ASSERT_NE(coin, nullptr);
        EXPECT_TRUE(coin->GetGameObject().ActiveSelf());
        handedOut.insert(coin);
    }
    EXPECT_EQ(handedOut.size(), 3u);
    EXPECT_EQ(pool.GetElement<Coin>(), nullptr);
    // With the other two still out, this coin is the sole idle one, so the next request must give
    // the same pointer.
    Coin* back = *handedOut.begin();
    pool.ReturnElement(back);
    EXPECT_FALSE(back->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.GetElement<Coin>(), back);
}

TEST_F(PoolTest, DynamicPoolNeverRunsDry) {
    // Starting with one element, nine of the ten requests need a newly built coin.
    Pool pool(true, BuildCoin, 1, &shelf->GetTransform());
    std::set<Coin*> handedOut;
    for (int i = 0; i < 10; ++i) {
        Coin* coin = pool.GetElement<Coin>();
        ASSERT_NE(coin, nullptr) << "request " << i;
        handedOut.insert(coin);
    }
    EXPECT_EQ(handedOut.size(), 10u);
}

TEST_F(PoolTest, HandedOutElementMovesUnderTheNewParentKeepingWorldOrLocalPlacement) {
    struct Case { const char* what; bool worldPositionStays; Vec3 position; };
    // The coin idles at (10, 1, 0). Kept in world terms it stays there; kept in local terms its
    // (0, 1, 0) is added to the table's (0, 0, 5).
    const Case cases[] = {
        {"world placement kept", true, Vec3(10, 1, 0)},
        {"local layout kept", false, Vec3(0, 1, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pool pool(false, BuildCoin, 1, &shelf->GetTransform());
        Coin* coin = pool.GetElement<Coin>(&table->GetTransform(), c.worldPositionStays);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->GetTransform().Parent(), &table->GetTransform());
        EXPECT_EQ(coin->GetTransform().Position(), c.position);
        // Returning does not restore the built layout: in the second case the coin ends at local
        // (-10, 1, 5) under the shelf.
        pool.ReturnElement(coin);
        EXPECT_EQ(coin->GetTransform().Parent(), &shelf->GetTransform());
        EXPECT_EQ(coin->GetTransform().Position(), c.position) << "returned keeping its world placement";
    }
}

TEST_F(PoolTest, WrongTypeGivesNoneAndLeavesTheElementIdle) {
    LogCapture log;
    Pool pool(false, BuildCoin, 1, &shelf->GetTransform());
    EXPECT_EQ(pool.GetElement<Gem>(), nullptr);
    EXPECT_TRUE(log.ContainsError("not of the requested type"));
    // The pool is fixed and holds one coin, so this request would give null if the failed one had
    // used it up.
    EXPECT_NE(pool.GetElement<Coin>(), nullptr) << "the element was not lost";
}

TEST_F(PoolTest, ClearDestroysOnlyIdleElementsAndSkipsOnesDestroyedElsewhere) {
    Pool pool(false, BuildCoin, 3, &shelf->GetTransform());
    Coin* kept = pool.GetElement<Coin>(&table->GetTransform(), true);
    // With one coin on the table, the shelf holds two. Destroying one without telling the pool
    // leaves it a single usable element.
    scene.Destroy(&shelf->GetTransform().GetChild(0)->GetGameObject());
    Frame();
    Coin* survivor = pool.GetElement<Coin>();
    ASSERT_NE(survivor, nullptr) << "a destroyed idle element is skipped, not handed out";
    pool.ReturnElement(survivor);
    pool.Clear();
    // Destroyed objects leave the scene as the frame runs, so the children are counted after it.
    Frame();
    EXPECT_EQ(pool.IdleCount(), 0u);
    EXPECT_EQ(shelf->GetTransform().ChildCount(), 0u);
    EXPECT_EQ(table->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(kept->GetTransform().Parent(), &table->GetTransform());
}

TEST_F(PoolTest, MissingTemplatePathIsReportedAndThePoolStaysEmpty) {
    LogCapture log;
    // Even a dynamic pool returns null here, as it has no template to build from.
    Pool pool(true, "Prefabs/NoSuchCoin", 2, &shelf->GetTransform());
    EXPECT_TRUE(log.ContainsError("Prefabs/NoSuchCoin"));
    EXPECT_EQ(pool.GetElement<Coin>(), nullptr);
}
