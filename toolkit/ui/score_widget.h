// ScoreWidget: the score, the best score and the session's best, on a start, game or game-over
// screen. On a game screen it follows the score as it changes; on a game-over screen it tells
// whether the run set a new best (or a new best of the session), shows the matching tags, plays
// the record sound for a new best, and has the score manager take the run into its records,
// before or after reading them as the template chooses. It sets itself up again whenever it is
// shown again and whenever the placement changes.
#pragma once
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class Text;

namespace QVGameplay {

class ScoreWidget final : public Component {
public:
    enum class TYPE { START = 0, GAME = 1, GAMEOVER = 2 };

    struct Wiring {
        Text* score = nullptr;              // each optional
        Text* bestScore = nullptr;
        Text* sessionBestScore = nullptr;
        GameObject* bestTag = nullptr;
        GameObject* dailyBestTag = nullptr;
        std::vector<GameObject*> toDisableOnBest;
        std::vector<GameObject*> toDisableOnSessionBest;
    };

    ScoreWidget(TYPE where, Wiring wiring, std::string suffix = "", bool useUpdatedRecords = false);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetUp();
    void SetUpGameOver();
    void Show(const Ref<Text>& label, int value) const;

    TYPE m_where;
    Ref<Text> m_score;
    Ref<Text> m_bestScore;
    Ref<Text> m_sessionBestScore;
    std::string m_suffix;
    bool m_useUpdatedRecords;
    Ref<GameObject> m_bestTag;
    Ref<GameObject> m_dailyBestTag;
    std::vector<Ref<GameObject>> m_toDisableOnBest;
    std::vector<Ref<GameObject>> m_toDisableOnSessionBest;
    bool m_started = false;
    Signal<int>::Token m_scoreToken = 0;
    Signal<>::Token m_placementToken = 0;
};

}  // namespace QVGameplay
