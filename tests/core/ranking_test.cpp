/*
 * Checks the order in which Ranking lists its RankedPlayer components and how often it announces a
 * change. Changes to players gather during a frame; the tick sorts once and sends one notice, so
 * the tests tick before they compare names.
 */
#include "core/ranked_player.h"
#include "core/ranking.h"
#include "tests/core/core_fixture.h"

using QVGameplay::RankedPlayer;
using QVGameplay::Ranking;

namespace {

struct RankingTest : CoreFixture {
    int notices = 0;
    Signal<>::Token token = Ranking::RankingChanged().Connect([this] { ++notices; });
    // The handler captures this fixture, so it must be gone from the signal before the fixture is.
    ~RankingTest() override { Ranking::RankingChanged().Disconnect(token); }

    RankedPlayer* Player(const std::string& name, int points, bool local = false) {
        RankedPlayer* player = scene->CreateGameObject(name)->AddComponent<RankedPlayer>();
        player->Init(name, local);
        player->SetPoints(points);
        return player;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const RankedPlayer* p : Ranking::RankedPlayers()) names.push_back(p->Name());
        return names;
    }
};

}  // namespace

TEST_F(RankingTest, OrdersByPointsThenLocalThenDescendingName) {
    // Four players tie on 10. The local one leads, then names descend with case ignored at first:
    // Carl, then Bob before bob. Plain byte order would put bob ahead of Carl.
    Player("bob", 10);
    Player("Carl", 10);
    Player("me", 10, true);
    Player("alice", 30);
    Player("zed", 5);
    Player("Bob", 10);
    app->Tick(1.0f / 60.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"alice", "me", "Carl", "Bob", "bob", "zed"}));
    EXPECT_EQ(notices, 1) << "many changes in one frame: one sort, one notice";
}

TEST_F(RankingTest, PointChangesResortAfterTheFrameAndResetDoesNot) {
    RankedPlayer* low = Player("low", 1);
    Player("high", 2);
    app->Tick(1.0f / 60.0f);
    // 1 + 5 = 6 now beats 2, but the list keeps its old order until the tick.
    low->AddPoints(5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"high", "low"})) << "not before the frame ends";
    app->Tick(1.0f / 60.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"low", "high"}));
    low->Reset();
    app->Tick(1.0f / 60.0f);
    EXPECT_EQ(notices, 2) << "Reset does not mark a change";

    Destroy(&low->GetGameObject());
    app->Tick(1.0f / 60.0f);
    EXPECT_EQ(Names(), std::vector<std::string>{"high"}) << "a destroyed player leaves the ranking";
    Ranking::Clear();
    EXPECT_TRUE(Ranking::RankedPlayers().empty());
}
