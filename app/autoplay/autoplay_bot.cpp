#include "app/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cstdio>

#include "app/autoplay/stroke_shapes.h"
#include "engine/drive/automation.h"

using nlohmann::json;

namespace {

constexpr int AFTER_PRESS_FRAMES = 30;        // screens and the panel animate before they take presses
constexpr int AFTER_STROKE_FRAMES = 6;
constexpr int IDLE_CHECK_FRAMES = 5;          // while the battle runs, look now and then
constexpr int64_t STALL_FRAMES = 60 * 60 * 3;    // three minutes of play without a stage ending
constexpr const char* UPGRADE_KEYS[] = {"army_size", "power", "offline_earnings"};

// The state's field, or an empty one: the bot reads the state as any driver would and never trusts it.
const json& Field(const json& state, const char* key) {
    static const json s_empty;
    const auto found = state.find(key);
    return found == state.end() ? s_empty : *found;
}

const json* Control(const json& state, const std::string& name) {
    const json& controls = Field(state, "controls");
    if (!controls.is_array()) return nullptr;
    for (const json& control : controls) {
        if (control.is_object() && control.value("name", "") == name) return &control;
    }
    return nullptr;
}

bool Ready(const json& state, const std::string& name) {
    const json* control = Control(state, name);
    return control && control->value("visible", false) && control->value("interactable", false);
}

bool Affordable(const json& state, const std::string& key) {
    const json& upgrades = Field(state, "upgrades");
    if (!upgrades.is_object() || !upgrades.contains(key) || !upgrades[key].is_object()) return false;
    const json& upgrade = upgrades[key];
    return !upgrade.value("capped", true) && upgrade.value("cost", int64_t{-1}) >= 0 &&
           state.value("coins", int64_t{0}) >= upgrade.value("cost", int64_t{-1});
}

bool AnyAffordable(const json& state) {
    for (const char* key : UPGRADE_KEYS) {
        if (Affordable(state, key)) return true;
    }
    return false;
}

bool WaitingForWeapon(const json& state) {
    const json& active = Field(state, "active_stage");
    const json& soldiers = Field(state, "soldiers");
    if (!soldiers.is_array()) return false;
    for (const json& soldier : soldiers) {
        if (soldier.value("team", -1) == 0 && !soldier.value("has_weapon", true) &&
            (active.is_null() || soldier.value("stage", -1) == active)) {
            return true;
        }
    }
    return false;
}

}  // namespace

AutoplayBot::AutoplayBot(uint64_t seed, int levels, bool buysUpgrades)
    : m_random(seed), m_levelsWanted(levels), m_buysUpgrades(buysUpgrades) {}

void AutoplayBot::BeforeFrame() {
    if (m_pending.empty()) return;
    Input::Instance().Queue(m_pending.front());
    m_pending.pop_front();
}

void AutoplayBot::AfterFrame(int64_t frame) {
    if (!m_pending.empty()) return;
    if (m_waitFrames > 0) {
        --m_waitFrames;
        return;
    }
    json state;
    Automation::FillState(state);
    Track(state, frame);
    if (Done()) return;
    if (frame - m_lastProgressFrame > STALL_FRAMES) {
        // A game that no longer moves on must not keep the run going for ever; say where it stuck.
        std::fprintf(stderr, "autoplay: level %d stage %d did not end in %lld frames (battle started: %s, screens: %s); stopping\n",
                     m_level + 1, m_stage + 1, static_cast<long long>(STALL_FRAMES),
                     state.value("battle_started", false) ? "yes" : "no", Field(state, "screens").dump().c_str());
        // What a person would look at on the screen: who stands where, in which state, armed or not.
        std::fprintf(stderr, "autoplay: at the stall: active_stage %s, drawing_shown %s, castle %s, soldiers %s\n",
                     Field(state, "active_stage").dump().c_str(), Field(state, "drawing_shown").dump().c_str(),
                     Field(state, "castle").dump().c_str(), Field(state, "soldiers").dump().c_str());
        m_stalled = true;
        return;
    }
    Decide(state);
}

void AutoplayBot::Track(const json& state, int64_t frame) {
    const int level = state.value("level", 0);
    const int stage = state.value("stage", 0);
    const int failed = state.value("failed_in_a_row", 0);
    m_coins = state.value("coins", int64_t{0});
    m_enemyBonus = Field(state, "enemy_bonus");
    m_upgrades = json::object();
    if (const json& upgrades = Field(state, "upgrades"); upgrades.is_object()) {
        for (const auto& [key, upgrade] : upgrades.items()) m_upgrades[key] = upgrade.value("level", 0);
    }
    if (!m_started) {
        m_started = true;
        m_level = level;
        m_stage = stage;
        m_failedInARow = failed;
        m_stageCount = std::max(1, static_cast<int>(Field(state, "stages").size()));
        m_lastProgressFrame = frame;
        return;
    }
    if (level > m_level || (level == m_level && stage > m_stage)) {
        // Every stage passed since the last look was cleared; a new level means the castle fell.
        const int passed = level > m_level ? (m_stageCount - m_stage) + stage : stage - m_stage;
        for (int i = 0; i < passed; ++i) Report("cleared", m_level, m_stage + i, frame);
        m_stagesCleared += passed;
        m_levelsCompleted += level - m_level;
        m_shoppedThisStage = false;
        m_lastProgressFrame = frame;
    }
    if (failed > m_failedInARow) {
        m_stagesFailed += failed - m_failedInARow;
        Report("failed", level, stage, frame);
        m_shoppedThisStage = false;
        m_lastProgressFrame = frame;
    }
    m_level = level;
    m_stage = stage;
    m_failedInARow = failed;
    m_stageCount = std::max(1, static_cast<int>(Field(state, "stages").size()));
}

void AutoplayBot::Report(const char* outcome, int level, int stage, int64_t frame) {
    // The enemy bonus after the outcome, so that a long run shows where the difficulty drifts.
    const auto bonus = [this](const char* key) { return m_enemyBonus.is_object() ? m_enemyBonus.value(key, 0.0) : 0.0; };
    std::fprintf(stderr, "autoplay: level %d stage %d %s (frame %lld, coins %lld, enemy bonus %+.1f damage %+.1f health)\n",
                 level + 1, stage + 1, outcome, static_cast<long long>(frame), static_cast<long long>(m_coins),
                 bonus("damage"), bonus("health"));
}

bool AutoplayBot::PressIfReady(const json& state, const std::string& control) {
    if (!Ready(state, control)) return false;
    // The same finder the driver's press uses: a control the player can see, pressed at its centre.
    const auto rect = Automation::FindControl(control);
    if (!rect) return false;
    const Vec2 centre(rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f);
    m_pending.push_back({PointerPhase::Down, centre, 0});
    m_pending.push_back({PointerPhase::Up, centre, 0});
    m_waitFrames = AFTER_PRESS_FRAMES;
    return true;
}

// The panel is open when the screen shows it, whoever opened it: after repeated failures the game
// opens it by itself.
bool AutoplayBot::ShopUpgrades(const json& state) {
    const bool panelOpen = state.value("upgrade_panel_open", false);
    // A player who never shops shuts it.
    if (!m_buysUpgrades) return panelOpen && PressIfReady(state, "UpgradePanelClose");
    if (panelOpen) {
        for (const char* key : UPGRADE_KEYS) {
            if (Affordable(state, key) && PressIfReady(state, key)) return true;
        }
        m_shoppedThisStage = true;
        return PressIfReady(state, "UpgradePanelClose");
    }
    if (m_shoppedThisStage || !AnyAffordable(state)) return false;
    return PressIfReady(state, "UpgradePanelOpen");
}

void AutoplayBot::Decide(const json& state) {
    for (const char* control : {"OfflineEarningsContinue", "LevelCompleteContinue", "GameOverRestart", "StartGame"}) {
        if (PressIfReady(state, control)) return;
    }
    const bool arming = !state.value("battle_started", true) && Field(state, "drawing_rect").is_object() && WaitingForWeapon(state);
    if (arming) {
        if (ShopUpgrades(state)) return;
        // Only into a drawing area the player can see: while the panel or a fade hides it, wait.
        if (state.value("drawing_shown", false)) {
            DrawWeapon(state);
            return;
        }
    }
    if (state.value("upgrade_panel_open", false) && PressIfReady(state, "UpgradePanelClose")) return;
    m_waitFrames = IDLE_CHECK_FRAMES;
}

void AutoplayBot::DrawWeapon(const json& state) {
    const json& r = state["drawing_rect"];
    const ScreenRect area{r.value("x", 0.0f), r.value("y", 0.0f), r.value("w", 0.0f), r.value("h", 0.0f)};
    const std::vector<Vec2> points = StrokeShapes::Any(area, m_random);
    for (size_t i = 0; i < points.size(); ++i) m_pending.push_back({i == 0 ? PointerPhase::Down : PointerPhase::Move, points[i], 0});
    m_pending.push_back({PointerPhase::Up, points.back(), 0});
    m_waitFrames = AFTER_STROKE_FRAMES;
}

json AutoplayBot::Summary(int64_t frames, double simSeconds) const {
    return {{"levels_completed", m_levelsCompleted}, {"stages_cleared", m_stagesCleared},
            {"stages_failed", m_stagesFailed},      {"coins", m_coins},
            {"upgrades", m_upgrades},               {"frames", frames},
            {"sim_seconds", simSeconds},           {"stalled", m_stalled}};
}
