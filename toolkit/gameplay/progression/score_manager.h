// ScoreManager: the score of the current run, the best score of each named placement (kept in
// the preferences store under "bestScore" + placement) and the best of this run of the app (kept
// in memory only). UpdateScores ends a run: it records the bests and clears the score.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "core/singleton_component.h"
#include "engine/base/signal.h"

namespace QVGameplay {

class ScoreManager final : public QVCore::SingletonComponent<ScoreManager> {
public:
    static constexpr const char* DEFAULT = "Detaulf";   // the first placement's name, as saves know it
    static constexpr const char* BEST_SCORE = "bestScore";

    static inline Signal<int> ScoreChanged;
    static inline Signal<> PlacementChanged;

    void Init() override { InternalInit(); }

    void ChangePlacement(const std::string& newPlacement);
    void AddScore(int addScore);
    void SetScore(int newScore);
    void UpdateScores();
    // The current placement's best when placement is absent or current; otherwise that
    // placement's stored best, without switching to it.
    int GetBestScore(const std::optional<std::string>& placement = std::nullopt) const;

    int Score() const { return m_score; }
    int BestScore() const { return m_bestScore; }
    int BestSessionScore() const { return m_bestSessionScore; }

private:
    void InternalInit();

    int m_score = 0;
    int m_bestScore = 0;
    int m_bestSessionScore = 0;
    std::string m_scorePlacement = DEFAULT;
    std::map<std::string, int> m_sessionScoreSave;
};

}  // namespace QVGameplay
