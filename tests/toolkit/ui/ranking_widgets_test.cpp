/*
 * Tests the row that shows one ranked player, the board that follows the ranking live, and the
 * board that is built once as a snapshot. Players are spawned with falling points, so their
 * creation order is their rank, and rows are wired by hand from plain scene objects. Players have
 * to exist before a board is made, because tests look at the board straight after building it. The
 * ranking is static and has to be cleared between groups of players.
 */
#include <gtest/gtest.h>

#include "core/ranked_player.h"
#include "core/ranking.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/core/core_fixture.h"
#include "toolkit/ui/ranking_cell.h"
#include "toolkit/ui/ranking_widget.h"
#include "toolkit/ui/real_time_ranking_widget.h"

using namespace QVGameplay;

namespace {

// The size a name has before any cell touches it; the expected shrinking is measured from here.
constexpr float NAME_SIZE = 40.0f;

struct Row {
    RankingCell* cell;
    Text* name;
    Text* position;
    Image* icon;
};

// The child names matter: tests look up "Points" and "Position" by name below the row. The name's
// font size is set before the cell is added, so the cell cannot pick up a different starting size.
Row MakeRow(Scene& scene, const std::string& name, Transform* parent = nullptr) {
    GameObject* object = scene.CreateGameObject(name, parent);
    Text* nameText = scene.CreateGameObject("Name", &object->GetTransform())->AddComponent<Text>();
    nameText->SetFontSize(NAME_SIZE);
    Text* position = scene.CreateGameObject("Position", &object->GetTransform())->AddComponent<Text>();
    Text* points = scene.CreateGameObject("Points", &object->GetTransform())->AddComponent<Text>();
    Image* icon = scene.CreateGameObject("Icon", &object->GetTransform())->AddComponent<Image>();
    Image* background = object->AddComponent<Image>();
    RankingCell::Look look;
    // Two units per place: the player at place 3, counted from zero, gets 40 - 3 * 2 = 34.
    look.fontSizeChangePerPosition = 2;
    RankingCell* cell = object->AddComponent<RankingCell>(RankingCell::Wiring{background, icon, nameText, points, position}, look);
    return {cell, nameText, position, icon};
}

struct RankingWidgets : CoreFixture {
    void Players(int count, int localIndex) {
        for (int i = 0; i < count; ++i) {
            RankedPlayer* player = scene->CreateGameObject("P" + std::to_string(i))->AddComponent<RankedPlayer>();
            // A localIndex of -1 matches no player, which gives a ranking without a local one.
            player->Init(i == localIndex ? "me" : "P" + std::to_string(i), i == localIndex);
            player->SetPoints(1000 - i * 10);   // ranked in creation order
        }
        app->Tick(1.0f / 60.0f);
    }
    // Runs before the inherited members are destroyed, so the static list of raw player pointers
    // is emptied first and nothing carries over to the next test.
    ~RankingWidgets() override { Ranking::Clear(); }
};

struct Board {
    std::vector<Row> rows;
    Row extra;
};

// Rows are handed to the widget in order, the top place first. The extra row is kept apart from
// them, because it is used only when the local player ranks below the visible ones.
Board MakeBoard(Scene& scene, int visible) {
    Board board;
    std::vector<RankingCell*> cells;
    for (int i = 0; i < visible; ++i) {
        board.rows.push_back(MakeRow(scene, "Row" + std::to_string(i)));
        cells.push_back(board.rows.back().cell);
    }
    board.extra = MakeRow(scene, "Extra");
    scene.CreateGameObject("Board")->AddComponent<RealTimeRankingWidget>(cells, board.extra.cell);
    return board;
}

}  // namespace

TEST_F(RankingWidgets, CellShowsPositionPointsAndShrinksLowerNames) {
    Players(4, -1);
    Row row = MakeRow(*scene, "Row");
    const std::vector<RankedPlayer*>& players = Ranking::RankedPlayers();
    // The place passed in counts from zero, while the text shown counts from one.
    row.cell->Init(*players[0], 0);
    EXPECT_EQ(row.position->GetText(), "1");
    EXPECT_EQ(row.name->FontSize(), NAME_SIZE);
    EXPECT_EQ(row.icon->Color(), RankingCell::Look{}.firstColor);
    // The same cell is used again on purpose, since a cell that shrank its current size each time
    // would drift as it is refilled. The fourth player has 1000 - 3 * 10 = 970 points.
    row.cell->Init(*players[3], 3);
    EXPECT_EQ(row.position->GetText(), "4");
    EXPECT_EQ(row.name->FontSize(), NAME_SIZE - 6.0f) << "from the authored size, not the last one shown";
    EXPECT_EQ(row.icon->Color(), RankingCell::Look{}.normalColor);
    EXPECT_EQ(row.cell->GetGameObject().GetTransform().Find("Points")->GetGameObject().GetComponent<Text>()->GetText(),
              "970pts");
}

TEST_F(RankingWidgets, RealTimeBoardHidesEmptyRowsAndShowsTheLocalPlayerBelowTheVisibleOnes) {
    struct Case { const char* what; int players; int local; int shownRows; bool extraShown; const char* extraPosition; };
    const Case cases[] = {
        {"two players, five rows: rows 3 to 5 hide", 2, 0, 2, false, ""},
        {"local player ranked 8th: the extra row shows 8", 10, 7, 5, true, "8"},
        {"local player among the visible rows: no extra row", 10, 3, 5, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spawns its own players, so the world is restarted first and the ranking is
        // cleared last; leftover players would shift the places in the next case.
        Restart();
        Players(c.players, c.local);
        Board board = MakeBoard(*scene, 5);
        int shown = 0;
        for (const Row& row : board.rows) shown += row.cell->GetGameObject().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shownRows);
        EXPECT_EQ(board.extra.cell->GetGameObject().ActiveSelf(), c.extraShown);
        // With local index 7 the player has 930 points and seven others ahead, hence place 8,
        // below the five visible rows.
        if (c.extraShown) {
            EXPECT_EQ(board.extra.position->GetText(), c.extraPosition);
            EXPECT_EQ(board.extra.name->GetText(), "me");
        }
        Ranking::Clear();
    }
}

TEST_F(RankingWidgets, RealTimeBoardFollowsAChangeOfOrder) {
    Players(3, 2);
    // The local player is third of three and only two rows are visible, so the extra row starts
    // out shown.
    Board board = MakeBoard(*scene, 2);
    EXPECT_TRUE(board.extra.cell->GetGameObject().ActiveSelf());
    // This entry has 980 points against 1000 for the leader, so 5000 puts it first. The board
    // reacts on the next tick, not inside SetPoints.
    Ranking::RankedPlayers()[2]->SetPoints(5000);   // the local player climbs to the top
    app->Tick(1.0f / 60.0f);
    EXPECT_EQ(board.rows[0].name->GetText(), "me");
    EXPECT_FALSE(board.extra.cell->GetGameObject().ActiveSelf());
}

TEST_F(RankingWidgets, SnapshotBoardBuildsOneCellPerPlayerOnce) {
    Players(3, -1);
    GameObject* layout = scene->CreateGameObject("Layout");
    // The widget calls this factory to make its cells and passes the parent to build under, which
    // is why the cells can be counted as children of the layout.
    scene->CreateGameObject("Snapshot")->AddComponent<RankingWidget>(
        [](Scene& s, Transform* parent) { return &MakeRow(s, "Cell", parent).cell->GetGameObject(); }, layout);
    app->Tick(1.0f / 60.0f);
    ASSERT_EQ(layout->GetTransform().ChildCount(), 3u);
    EXPECT_EQ(layout->GetTransform().GetChild(2)->Find("Position")->GetGameObject().GetComponent<Text>()->GetText(), "3");
    // Dropping the leader to 0 changes the ranking. A widget that built its cells again by
    // appending would now have six children.
    Ranking::RankedPlayers()[0]->SetPoints(0);
    app->Tick(1.0f / 60.0f);
    EXPECT_EQ(layout->GetTransform().ChildCount(), 3u) << "a snapshot is not rebuilt";
}
