/*
 * Turns game notices into one record per finished battle. Notices arriving during a frame only
 * note the outcome and add up money; AfterFrame then completes the record, takes the checksum from
 * the scene and resets the sums for the next battle. Subscriptions hold a pointer to this object,
 * so the destructor undoes each one.
 */
#include "app/replay/battle_watch.h"

#include "app/battle_checksum.h"
#include "engine/scene/scene.h"
#include "game/army/soldier_base.h"
#include "game/flow/gameplay_events.h"
#include "game/levels/stage_controller.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"
#include "toolkit/gameplay/progression/simple_bank.h"

using QVGameplay::GameProgressManager;
using QVGameplay::SimpleBank;

BattleWatch::BattleWatch(const Scene& scene) : m_scene(scene) {
    GameplayEvents::StageStartedEvent.Subscribe<&BattleWatch::OnStageStarted>(this);
    GameplayEvents::StageClearedEvent.Subscribe<&BattleWatch::OnStageCleared>(this);
    GameplayEvents::StageFailedEvent.Subscribe<&BattleWatch::OnStageFailed>(this);
    m_levelToken = GameProgressManager::LevelCompleted.Connect([this] { OnLevelCompleted(); });
    m_moneyToken = SimpleBank::MoneyValueChanged.Connect([this](int64_t balance) { OnMoney(balance); });
}

BattleWatch::~BattleWatch() {
    GameplayEvents::StageStartedEvent.Unsubscribe<&BattleWatch::OnStageStarted>(this);
    GameplayEvents::StageClearedEvent.Unsubscribe<&BattleWatch::OnStageCleared>(this);
    GameplayEvents::StageFailedEvent.Unsubscribe<&BattleWatch::OnStageFailed>(this);
    GameProgressManager::LevelCompleted.Disconnect(m_levelToken);
    SimpleBank::MoneyValueChanged.Disconnect(m_moneyToken);
}

void BattleWatch::OnStageStarted(StageController* stage) {
    if (stage) m_startedStage = stage->StageIndex();
}

// The progress counters have moved on by the time these notices come: a cleared stage has
// already advanced the stage index, a completed level the level index.
void BattleWatch::OnStageCleared(StageController* stage) {
    // Without a stage object, the index noted at the last stage start stands in.
    End("cleared", GameProgressManager::CurrentLevel(), stage ? stage->StageIndex() : m_startedStage);
}

void BattleWatch::OnStageFailed(StageController* stage) {
    End("failed", GameProgressManager::CurrentLevel(), stage ? stage->StageIndex() : m_startedStage);
}

void BattleWatch::OnLevelCompleted() { End("level_complete", GameProgressManager::CurrentLevel() - 1, m_startedStage); }

void BattleWatch::End(const char* outcome, int level, int stage) {
    if (m_ended) return;   // one outcome a frame: the first is the battle's
    BattleRecord record;
    record.outcome = outcome;
    // A level completed while the counter reads 0 would come in as -1; it is stored as 0.
    record.level = level < 0 ? 0 : level;
    record.stage = stage < 0 ? 0 : stage;
    m_ended = record;
}

// The first balance seen only sets the baseline. From 100, notices of 130 and then 90 give 30 paid
// and 40 spent; the two sums never cancel out.
void BattleWatch::OnMoney(int64_t balance) {
    if (m_balance) {
        const int64_t change = balance - *m_balance;
        if (change > 0) {
            m_paid += change;
        } else {
            m_spent -= change;
        }
    }
    m_balance = balance;
}

std::optional<BattleRecord> BattleWatch::AfterFrame(int64_t frame) {
    // Taking the balance afresh each frame moves the baseline, so a change that came without a
    // notice is not counted with the next one.
    if (SimpleBank::HasInstance()) m_balance = SimpleBank::Instance()->Money();
    if (!m_ended) return std::nullopt;
    BattleRecord record = *m_ended;
    m_ended.reset();
    record.firstFrame = m_firstFrame;
    record.lastFrame = frame;
    record.coinsPaid = m_paid;
    record.coinsSpent = m_spent;
    BattleChecksum checksum;
    checksum.AddFrame(m_scene);
    record.checksum = checksum.Value();
    // A cleared stage's survivors already count as the next stage's: every living friendly counts.
    record.survivors = 0;
    for (const SoldierBase* soldier : m_scene.FindObjectsOfType<SoldierBase>()) {
        if (soldier->TeamID() == 0 && !soldier->IsDead()) ++record.survivors;
    }
    // The next battle begins on the following frame, which leaves no gap between records.
    m_firstFrame = frame + 1;
    m_paid = 0;
    m_spent = 0;
    return record;
}
