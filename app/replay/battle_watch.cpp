#include "app/replay/battle_watch.h"

#include <bit>

#include <nlohmann/json.hpp>

#include "engine/drive/automation.h"
#include "game/flow/gameplay_events.h"
#include "game/levels/stage_controller.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"
#include "toolkit/gameplay/progression/simple_bank.h"

using QVGameplay::GameProgressManager;
using QVGameplay::SimpleBank;

namespace {

constexpr uint64_t FNV_OFFSET = 0xcbf29ce484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001b3ull;

void Mix(uint64_t& hash, uint32_t word) {
    for (int i = 0; i < 4; ++i) {
        hash ^= (word >> (8 * i)) & 0xff;
        hash *= FNV_PRIME;
    }
}

void MixFloat(uint64_t& hash, const nlohmann::json& value) {
    // The state holds each float widened to a double, exactly: narrowing it back loses nothing.
    Mix(hash, std::bit_cast<uint32_t>(value.is_number() ? value.get<float>() : 0.0f));
}

}  // namespace

void MeasureSoldiers(BattleRecord& record) {
    nlohmann::json state;
    Automation::FillState(state);
    uint64_t hash = FNV_OFFSET;
    int survivors = 0;
    const auto soldiers = state.find("soldiers");
    if (soldiers != state.end() && soldiers->is_array()) {
        for (const nlohmann::json& soldier : *soldiers) {
            const int team = soldier.value("team", -1);
            const int stage = soldier.value("stage", -1);
            if (team == 0) ++survivors;   // a cleared stage's survivors already count as the next one's
            Mix(hash, static_cast<uint32_t>(team));
            Mix(hash, static_cast<uint32_t>(stage));
            if (const auto pos = soldier.find("pos"); pos != soldier.end() && pos->is_array()) {
                for (const nlohmann::json& axis : *pos) MixFloat(hash, axis);
            }
            MixFloat(hash, soldier.value("health", nlohmann::json()));
        }
    }
    record.survivors = survivors;
    record.checksum = hash;
}

BattleWatch::BattleWatch() {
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
    record.level = level < 0 ? 0 : level;
    record.stage = stage < 0 ? 0 : stage;
    m_ended = record;
}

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
    if (SimpleBank::HasInstance()) m_balance = SimpleBank::Instance()->Money();
    if (!m_ended) return std::nullopt;
    BattleRecord record = *m_ended;
    m_ended.reset();
    record.firstFrame = m_firstFrame;
    record.lastFrame = frame;
    record.coinsPaid = m_paid;
    record.coinsSpent = m_spent;
    MeasureSoldiers(record);
    m_firstFrame = frame + 1;
    m_paid = 0;
    m_spent = 0;
    return record;
}
