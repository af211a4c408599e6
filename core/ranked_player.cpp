/*
 * Keeps one player's points and, after each AddPoints or SetPoints, has Ranking sort again at its
 * next LateUpdate.
 */
#include "core/ranked_player.h"

#include "core/ranking.h"

namespace QVGameplay {

void RankedPlayer::Init(std::string name, bool isLocalPlayer) {
    m_name = std::move(name);
    m_isLocalPlayer = isLocalPlayer;
    m_points = 0;
}

void RankedPlayer::AddPoints(int points) {
    m_points += points;
    Ranking::ScoreChanged();
}

void RankedPlayer::SetPoints(int points) {
    m_points = points;
    Ranking::ScoreChanged();
}

void RankedPlayer::Awake() { Ranking::RegisterElement(this); }

void RankedPlayer::OnDestroy() {
    // Without this the ranking would go on sorting an entry whose object is gone.
    Ranking::DeregisterElement(this);
    BaseBehaviour::OnDestroy();
}

}  // namespace QVGameplay
