/*
 * Redraws a fixed set of rows from the ranking, once in Awake and again on each RankingChanged
 * signal until OnDestroy disconnects. A redraw fills the rows first and notes whether one of them
 * shows the local player; that result decides whether the extra row hides or the players further
 * down are searched.
 */
#include "toolkit/ui/real_time_ranking_widget.h"

#include "core/ranked_player.h"
#include "core/ranking.h"
#include "engine/scene/game_object.h"
#include "toolkit/ui/ranking_cell.h"

namespace QVGameplay {

RealTimeRankingWidget::RealTimeRankingWidget(std::vector<RankingCell*> elements, RankingCell* extraElement)
    : m_extraElement(extraElement) {
    for (RankingCell* cell : elements) m_elements.emplace_back(cell);
}

void RealTimeRankingWidget::Awake() {
    m_changedToken = Ranking::RankingChanged().Connect([this] { UpdateScore(); });
    UpdateScore();
}

// The connected handler holds a bare this, so it must not outlive the widget.
void RealTimeRankingWidget::OnDestroy() { Ranking::RankingChanged().Disconnect(m_changedToken); }

void RealTimeRankingWidget::UpdateScore() {
    const std::vector<RankedPlayer*>& players = Ranking::RankedPlayers();
    bool localShown = false;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        RankingCell* row = m_elements[i].Get();
        // A row that is gone still uses up its index, so the rows after it keep their own
        // positions.
        if (!row) continue;
        // With 5 rows and 3 players, the rows at index 3 and 4 hide.
        const bool shown = i < players.size();
        row->GetGameObject().SetActive(shown);
        if (!shown) continue;
        row->Init(*players[i], static_cast<int>(i));
        localShown = localShown || players[i]->IsLocalPlayer();
    }
    RankingCell* extra = m_extraElement.Get();
    if (!extra) return;
    if (localShown) {
        extra->GetGameObject().SetActive(false);
        return;
    }
    // The last match counts; with no local player ranked the row keeps what it showed.
    int localIndex = -1;
    // Starts below the visible rows: with 3 rows and the local player at index 4, the extra row is
    // given position 4 and reads 5.
    for (size_t i = m_elements.size(); i < players.size(); ++i) {
        if (players[i]->IsLocalPlayer()) localIndex = static_cast<int>(i);
    }
    extra->GetGameObject().SetActive(true);
    if (localIndex >= 0) extra->Init(*players[static_cast<size_t>(localIndex)], localIndex);
}

}  // namespace QVGameplay
