/*
 * Covers three kinds of saved progress: levels with their stages, experience and best scores. The
 * tests act through the managers, then compare their state with the preferences and with the
 * signals sent. Restarting shows what is read back, including saved counters that are out of
 * range. Experience is not set up by the fixture, so its tests build it again after a restart.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/toolkit/gameplay/progression/progression_fixture.h"
#include "toolkit/gameplay/progression/experience_manager.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"
#include "toolkit/gameplay/progression/score_manager.h"

using QVCore::Qorvin;
using namespace QVGameplay;

using Progress = ProgressionFixture;

TEST_F(Progress, CompleteStageOverAThreeStageLevel) {
    GameProgressManager* progress = GameProgressManager::Instance();
    std::vector<std::string> completions;
    // The handler reads the preferences rather than the manager, which proves that level and stage
    // were both stored before the signal went out.
    const auto token = GameProgressManager::LevelCompleted.Connect([&] {
        completions.push_back("level " + std::to_string(Qorvin::GetInt("progress_manager_level", -1)) + " stage " +
                              std::to_string(Qorvin::GetInt("progress_manager_stage", -1)));
    });
    // The result is true just for the call that finishes the level: with three stages the first
    // two calls move the stage to 1 and 2, and the third resets it to 0 and raises the level.
    EXPECT_FALSE(progress->CompleteStage(3, -1));
    EXPECT_FALSE(progress->CompleteStage(3, -1));
    EXPECT_EQ(GameProgressManager::CurrentStage(), 2);
    EXPECT_TRUE(progress->CompleteStage(3, -1));
    GameProgressManager::LevelCompleted.Disconnect(token);
    EXPECT_EQ(completions, std::vector<std::string>{"level 1 stage 0"}) << "sent once, after both were stored";
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);

    progress->CompleteStage(3, -1);
    SaveAndRestart();
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1) << "read once, when the manager is established";
    EXPECT_EQ(GameProgressManager::CurrentStage(), 1) << "an interrupted level resumes at its stage";
}

// A counter the game cannot write reads as the nearest one it can, logged; the level stops at the
// limit rather than counting past it (the level shown is one more).
TEST_F(Progress, ASavedCounterOutOfRangeReadsAsTheNearestValidOne) {
    constexpr int LIMIT = GameProgressManager::LEVEL_LIMIT;
    struct Case { const char* what; int level; int stage; int readLevel; int readStage; };
    const Case cases[] = {
        {"negative level", -3, 0, 0, 0},
        {"negative stage (no stage would be active)", 2, -1, 2, 0},
        {"level at the top of an int", std::numeric_limits<int>::max(), 1, LIMIT, 1},
        {"in range", 4, 2, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written straight to the preferences, past the manager, then read when the restart
        // establishes it anew.
        Qorvin::SetInt("progress_manager_level", c.level);
        Qorvin::SetInt("progress_manager_stage", c.stage);
        LogCapture log;
        SaveAndRestart();
        EXPECT_EQ(GameProgressManager::CurrentLevel(), c.readLevel);
        EXPECT_EQ(GameProgressManager::CurrentStage(), c.readStage);
        // An error is expected exactly when a value was corrected, so the row in range also proves
        // that valid data loads silently.
        EXPECT_EQ(log.ContainsError("progress: the saved"), c.level != c.readLevel || c.stage != c.readStage);
    }
    GameProgressManager::Instance()->OverrideLevel(LIMIT);
    // Completion is still reported at the limit, though the level does not rise.
    EXPECT_TRUE(GameProgressManager::Instance()->CompleteStage(1, -1));
    EXPECT_EQ(GameProgressManager::CurrentLevel(), LIMIT) << "the last level is played again";
}

TEST_F(Progress, ALevelSizeOfZeroNeverCompletes) {
    // The stage goes on counting with no level end to reset it.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(GameProgressManager::Instance()->CompleteStage(0, -1));
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 5);
}

namespace {

// The first number of a pair is the experience needed: a running total when accumulative,
// otherwise the amount for that level alone. The second is the reward. The last threshold still
// fits in an int.
const ExpData TABLE{{{100, 1}, {250, 2}, {450, 3}, {2'000'000'000, 4}}};

// An ExperienceManager with its Experience on one object, established the way the start-up does.
ExperienceManager& MakeExperience(Scene& scene, bool accumulative, bool saveBetweenBoots) {
    GameObject* object = scene.CreateGameObject("Experience");
    // Kept inactive while the components are added, so that neither wakes before the other is
    // there.
    object->SetActive(false);
    ExperienceManager* manager = object->AddComponent<ExperienceManager>(saveBetweenBoots);
    object->AddComponent<Experience>(&TABLE, accumulative);
    object->SetActive(true);
    return *manager;
}

struct XPNotices {
    // Both lists come before the tokens, so they exist by the time the handlers can write to them.
    std::vector<std::pair<int, int>> levelUps;
    std::vector<float> progress;
    Signal<int, int>::Token levelToken =
        ExperienceManager::LevelUp.Connect([this](int level, int reward) { levelUps.emplace_back(level, reward); });
    Signal<float>::Token xpToken = ExperienceManager::XPChanged.Connect([this](float p) { progress.push_back(p); });
    ~XPNotices() {
        ExperienceManager::LevelUp.Disconnect(levelToken);
        ExperienceManager::XPChanged.Disconnect(xpToken);
    }
};

}  // namespace

TEST_F(Progress, AccumulativeExperienceIsKeptBetweenRuns) {
    XPNotices notices;
    MakeExperience(*scene, true, true).GiveXP(120);
    // The new level 1 comes with reward 2, taken from the table entry at index 1 and not from the
    // 100 that was just passed.
    EXPECT_EQ(notices.levelUps, (std::vector<std::pair<int, int>>{{1, 2}}));
    ASSERT_EQ(notices.progress.size(), 1u);
    // Progress runs between thresholds: 120 is 20 past 100, on a stretch of 150 up to 250.
    EXPECT_NEAR(notices.progress[0], 20.0f / 150.0f, 1e-6);
    EXPECT_EQ(prefs->GetInt("current_level", -1), 1);
    EXPECT_EQ(prefs->GetInt("current_xp", -1), 120);

    SaveAndRestart();
    ExperienceManager& resumed = MakeExperience(*scene, true, true);
    EXPECT_EQ(resumed.Level(), 1);
    EXPECT_EQ(resumed.CurrentXP(), 120);
    // The total becomes 620, past both 250 and 450, yet the level rises by one.
    resumed.GiveXP(500);
    EXPECT_EQ(resumed.Level(), 2) << "one level per gift, though 620 is past 450";
    EXPECT_EQ(resumed.CurrentXP(), 620);
}

TEST_F(Progress, PerLevelExperienceNotSavedStartsOverEachRun) {
    ExperienceManager& manager = MakeExperience(*scene, false, false);
    manager.GiveXP(130);
    EXPECT_EQ(manager.Level(), 1);
    EXPECT_EQ(manager.CurrentXP(), 30) << "the rest carries into the next level";
    // Level 1 needs 250 of its own here, not the 150 between the two thresholds.
    EXPECT_NEAR(manager.CurrentXPNormalized(), 30.0f / 250.0f, 1e-6);
    EXPECT_FALSE(prefs->HasKey("current_level"));
    EXPECT_FALSE(prefs->HasKey("current_xp"));
    Restart();
    EXPECT_EQ(MakeExperience(*scene, false, false).Level(), 0);
}

TEST_F(Progress, BestScoresPerPlacement) {
    ScoreManager* scores = ScoreManager::Instance();
    std::vector<int> sent;
    const auto token = ScoreManager::ScoreChanged.Connect([&](int score) { sent.push_back(score); });
    scores->UpdateScores();
    // The key is the placement name after a fixed prefix. This spelling is the one in use, and
    // changing it would cut players off from their stored best.
    EXPECT_FALSE(prefs->HasKey("bestScoreDetaulf")) << "a score of 0 never stores a best";
    scores->SetScore(0);
    scores->AddScore(0);
    scores->AddScore(40);
    scores->UpdateScores();
    // UpdateScores records the bests and sets the score back to 0 without announcing it, so no
    // second 0 follows the 40.
    EXPECT_EQ(sent, (std::vector<int>{0, 40})) << "SetScore to the same score sends nothing; AddScore(0) sends";
    EXPECT_EQ(scores->Score(), 0);
    EXPECT_EQ(scores->BestScore(), 40);
    EXPECT_EQ(scores->BestSessionScore(), 40);
    EXPECT_EQ(prefs->GetInt("bestScoreDetaulf"), 40);

    // Stored directly, as if by an earlier run, which is why the session best of arena is still 0
    // after switching to it.
    prefs->SetInt("bestScorearena", 75);
    EXPECT_EQ(scores->GetBestScore("arena"), 75) << "read without switching";
    EXPECT_EQ(scores->GetBestScore(), 40);
    scores->ChangePlacement("arena");
    EXPECT_EQ(scores->BestScore(), 75);
    EXPECT_EQ(scores->BestSessionScore(), 0);
    scores->ChangePlacement(ScoreManager::DEFAULT);
    EXPECT_EQ(scores->BestSessionScore(), 40) << "this run's best of the placement is remembered";
    // The handler refers to a local vector, so it must be gone before the test returns.
    ScoreManager::ScoreChanged.Disconnect(token);
}
