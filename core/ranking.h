// Ranking: the registry of ranked players, kept in rank order. Registering a player or changing its
// points only marks the ranking as changed; after the frame's updates (LateUpdate) a marked ranking
// is sorted once and RankingChanged is sent, so a burst of changes costs one sort and one notice.
// Order: more points first; on equal points the local player first, then names in descending order.
#pragma once
#include <vector>

#include "core/singleton_component.h"
#include "engine/base/signal.h"

namespace QVGameplay {

class RankedPlayer;

class Ranking final : public QVCore::SingletonComponent<Ranking> {
public:
    static const std::vector<RankedPlayer*>& RankedPlayers() { return s_ranking; }
    static Signal<>& RankingChanged();

    // Each marks the ranking as changed; the RankedPlayer component calls them itself.
    static void RegisterElement(RankedPlayer* player);
    static void DeregisterElement(RankedPlayer* player);
    static void ScoreChanged();
    static void Clear();

    // Whether x ranks before y.
    static bool RanksBefore(const RankedPlayer& x, const RankedPlayer& y);

    void LateUpdate() override;

private:
    inline static std::vector<RankedPlayer*> s_ranking;
    inline static bool s_scoreChanged = false;
};

}  // namespace QVGameplay
