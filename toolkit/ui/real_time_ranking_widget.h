// RealTimeRankingWidget: a leaderboard that follows the ranking: a fixed set of rows shows the
// top players (rows past the number of players hide) and, when the local player is ranked below
// them, one extra row shows the local player with its own position. It redraws at creation and
// on every change of the ranking.
#pragma once
#include <vector>

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QVGameplay {

class RankingCell;

class RealTimeRankingWidget final : public Component {
public:
    // extraElement may be null: then the local player is shown only when in the visible rows.
    RealTimeRankingWidget(std::vector<RankingCell*> elements, RankingCell* extraElement);

    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateScore();

    std::vector<Ref<RankingCell>> m_elements;
    Ref<RankingCell> m_extraElement;
    Signal<>::Token m_changedToken = 0;
};

}  // namespace QVGameplay
