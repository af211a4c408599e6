/*
 * Keeps a running score and two bests for the current placement: one stored in preferences, one
 * held in a map that lasts as long as the manager. Switching placement reloads both from those
 * sources, while ending a run compares the score with the cached bests and writes only what was
 * beaten.
 */
#include "toolkit/gameplay/progression/score_manager.h"

#include "engine/device/prefs_store.h"

namespace QVGameplay {
namespace {

int StoredBest(const std::string& placement) {
    const PrefsStore* prefs = PrefsStore::Current();
    return prefs ? prefs->GetInt(ScoreManager::BEST_SCORE + placement, 0) : 0;
}

}  // namespace

void ScoreManager::InternalInit() {
    m_score = 0;
    const auto session = m_sessionScoreSave.find(m_scorePlacement);
    m_bestSessionScore = session == m_sessionScoreSave.end() ? 0 : session->second;
    m_bestScore = StoredBest(m_scorePlacement);
}

// Drops the running score without recording it, so call UpdateScores first if the run should
// count. Only PlacementChanged is sent, not ScoreChanged.
void ScoreManager::ChangePlacement(const std::string& newPlacement) {
    if (newPlacement == m_scorePlacement) return;
    m_scorePlacement = newPlacement;
    InternalInit();
    PlacementChanged.Send();
}

void ScoreManager::AddScore(int addScore) {
    m_score += addScore;
    ScoreChanged.Send(m_score);
}

void ScoreManager::SetScore(int newScore) {
    if (newScore == m_score) return;
    m_score = newScore;
    ScoreChanged.Send(m_score);
}

void ScoreManager::UpdateScores() {
    if (m_score > m_bestScore) {
        m_bestScore = m_score;
        if (PrefsStore* prefs = PrefsStore::Current()) prefs->SetInt(BEST_SCORE + m_scorePlacement, m_bestScore);
    }
    if (m_score > m_bestSessionScore) {
        m_bestSessionScore = m_score;
        m_sessionScoreSave[m_scorePlacement] = m_score;
    }
    // Cleared without ScoreChanged, so a display must read Score() again.
    m_score = 0;
}

int ScoreManager::GetBestScore(const std::optional<std::string>& placement) const {
    if (!placement || *placement == m_scorePlacement) return m_bestScore;
    return StoredBest(*placement);
}

}  // namespace QVGameplay
