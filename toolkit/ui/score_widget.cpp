/*
 * Fills three score labels in one of two ways, picked by m_where: START and GAME show the records
 * as they stand, while GAMEOVER weighs the finished run against them, switches tags and other
 * objects, and calls UpdateScores. Start connects the signals and does the first setup; later
 * setups come from OnEnable and PlacementChanged. The game-over comparisons need the records as
 * they were before UpdateScores, so they are read first.
 */
#include "toolkit/ui/score_widget.h"

#include "core/lanthorn.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/gameplay/progression/score_manager.h"

namespace QVGameplay {

ScoreWidget::ScoreWidget(TYPE where, Wiring wiring, std::string suffix, bool useUpdatedRecords)
    : m_where(where),
      m_score(wiring.score),
      m_bestScore(wiring.bestScore),
      m_sessionBestScore(wiring.sessionBestScore),
      m_suffix(std::move(suffix)),
      m_useUpdatedRecords(useUpdatedRecords),
      m_bestTag(wiring.bestTag),
      m_dailyBestTag(wiring.dailyBestTag) {
    for (GameObject* object : wiring.toDisableOnBest) m_toDisableOnBest.emplace_back(object);
    for (GameObject* object : wiring.toDisableOnSessionBest) m_toDisableOnSessionBest.emplace_back(object);
}

void ScoreWidget::Start() {
    if (m_where == TYPE::GAME) {
        m_scoreToken = ScoreManager::ScoreChanged.Connect([this](int score) { Show(m_score, score); });
    }
    m_placementToken = ScoreManager::PlacementChanged.Connect([this] { SetUp(); });
    SetUp();
    // Set last, so an OnEnable that comes before Start does nothing; otherwise a game-over screen
    // would call UpdateScores once more, ahead of its own first setup.
    m_started = true;
}

void ScoreWidget::OnEnable() {
    if (m_started) SetUp();
}

void ScoreWidget::OnDestroy() {
    ScoreManager::ScoreChanged.Disconnect(m_scoreToken);
    ScoreManager::PlacementChanged.Disconnect(m_placementToken);
}

void ScoreWidget::Show(const Ref<Text>& label, int value) const {
    if (Text* text = label.Get()) text->SetText(std::to_string(value) + m_suffix);
}

void ScoreWidget::SetUp() {
    if (m_where == TYPE::GAMEOVER) {
        SetUpGameOver();
        return;
    }
    const ScoreManager* scores = ScoreManager::Instance();
    // The score label opens at 0 rather than at the manager's score; on a GAME screen ScoreChanged
    // then fills it. Without a manager the records read 0 too.
    Show(m_score, 0);
    Show(m_bestScore, scores ? scores->BestScore() : 0);
    Show(m_sessionBestScore, scores ? scores->BestSessionScore() : 0);
}

void ScoreWidget::SetUpGameOver() {
    ScoreManager* scores = ScoreManager::Instance();
    // With no manager the labels, tags and other objects stay as they were.
    if (!scores) return;
    const int s = scores->Score();
    const int b = scores->BestScore();
    const int sb = scores->BestSessionScore();
    // Equalling the best is not a new best. With s = 120, b = 100 and sb = 90 the best tag shows
    // and the daily tag hides; with s = 80, b = 100 and sb = 50 only the daily tag shows.
    const bool newBest = b < s;
    if (GameObject* tag = m_bestTag.Get()) {
        tag->SetActive(newBest);
        QVCore::Lanthorn::AudioAccess* audio = QVCore::Lanthorn::Instance().Audio();
        const QVAudio::AudioSoundList* sounds = audio ? audio->GetAudioSoundList() : nullptr;
        // This sits inside the tag check, so a screen wired without a best tag plays no sound even
        // on a new best.
        if (newBest && sounds) {
            audio->PlaySFX(sounds->NewRecord, 0, true, false, nullptr, QVAudio::AudioManager::CHANNEL_SFX, 1.0f);
        }
    }
    if (GameObject* tag = m_dailyBestTag.Get()) tag->SetActive(sb < s && !newBest);
    for (const Ref<GameObject>& object : m_toDisableOnBest) {
        if (GameObject* o = object.Get()) o->SetActive(!newBest);
    }
    for (const Ref<GameObject>& object : m_toDisableOnSessionBest) {
        // Unlike the daily tag, this ignores newBest, so a run that beats both records hides these
        // objects too.
        if (GameObject* o = object.Get()) o->SetActive(sb >= s);
    }
    if (m_useUpdatedRecords) scores->UpdateScores();
    Show(m_score, s);
    Show(m_bestScore, b);
    Show(m_sessionBestScore, sb);
    if (!m_useUpdatedRecords) scores->UpdateScores();
}

}  // namespace QVGameplay
