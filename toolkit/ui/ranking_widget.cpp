/*
 * Builds one row per ranked player under the layout and gives each row its index in the ranking as
 * its position.
 */
#include "toolkit/ui/ranking_widget.h"

#include "core/ranking.h"
#include "engine/scene/scene.h"
#include "toolkit/ui/ranking_cell.h"

namespace QVGameplay {

void RankingWidget::Start() {
    GameObject* layout = m_layout.Get();
    // Without a layout or a cell model no rows are made.
    if (!layout || !m_cellModel) return;
    const std::vector<RankedPlayer*>& players = Ranking::RankedPlayers();
    for (size_t i = 0; i < players.size(); ++i) {
        GameObject* cell = GetGameObject().GetScene().Instantiate(m_cellModel, &layout->GetTransform());
        if (RankingCell* row = cell ? cell->GetComponent<RankingCell>() : nullptr) row->Init(*players[i], static_cast<int>(i));
    }
}

}  // namespace QVGameplay
