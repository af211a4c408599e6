#include "app/bench_battle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include "app/battle_checksum.h"
#include "app/phase_timing.h"
#include "app/quit_signals.h"
#include "bench/replay/bare_replay.h"
#include "engine/physics/bullet/bullet_world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/application.h"
#include "engine/ui/rect_transform.h"
#include "game/army/army_manager.h"
#include "game/army/enemy_soldier.h"
#include "game/flow/game_manager.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/project_upgrades.h"
#include "game/levels/level_manager.h"
#include "game/levels/stage_controller.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"

namespace BenchBattle {
namespace {

constexpr double FRAME_BUDGET_MS = 16.67;
constexpr int SETTLE_FRAMES = 10;             // the level builds and the game screen lays out
constexpr int MAX_BATTLE_FRAMES = 60 * 180;   // three simulated minutes: a stuck battle still ends
constexpr int STROKE_POINTS = 20;
constexpr int POWER_LEVELS = 20;              // drawing power x3
constexpr float ENEMY_ROW_DEPTH = 1.2f;       // extra enemies stand in rows behind the spawn points
constexpr int SAVE_FRAME = 300;               // five seconds into the battle the store is saved

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;   // kilobytes on Linux
}

// A gentle wave across the middle of the drawing area, one pointer event a frame.
std::vector<PointerEvent> Stroke() {
    const RectTransform* area = GameManager::HasInstance() ? GameManager::Instance()->DrawingAreaRect() : nullptr;
    if (!area) return {};
    const UiRect rect = area->ScreenRect();
    std::vector<PointerEvent> events;
    for (int i = 0; i <= STROKE_POINTS; ++i) {
        const float s = static_cast<float>(i) / STROKE_POINTS;
        const Vec2 at{rect.x + rect.w * (0.2f + 0.6f * s), rect.y + rect.h * 0.5f + 40.0f * std::sin(static_cast<float>(i) * 0.3f)};
        events.push_back({i == 0 ? PointerPhase::Down : PointerPhase::Move, at, 0});
    }
    events.push_back({PointerPhase::Up, events.back().position, 0});
    return events;
}

// Raises power by a fixed number of levels (it has no cap), as a player far into the game has it,
// and army_size until the
// army reaches the wanted size or the upgrade its cap; the stage recruits the new soldiers itself.
// Returns the army size.
int RaiseArmy(int wanted) {
    QVGameplay::UpgradeManager* upgrades = QVGameplay::UpgradeManager::Instance();
    const std::string power(ProjectUpgrades::POWER), army(ProjectUpgrades::ARMY_SIZE);
    for (int i = 0; i < POWER_LEVELS; ++i) upgrades->Upgrade(power, false);
    while (!upgrades->IsAtLevelCap(army) && ArmyManager::Instance()->ArmySize() < wanted) upgrades->Upgrade(army, false);
    return ArmyManager::Instance()->ArmySize();
}

// Fills the active stage with enemies up to the count, the stage's own first, in rows behind
// its spawn points, their weapons in turn.
void FillEnemies(int count) {
    StageController* stage = LevelManager::Instance()->ActiveStageController();
    ArmyManager* army = ArmyManager::Instance();
    if (!stage) return;
    for (int k = army->GetTeamAliveCount(ArmyManager::ENEMY_ID); k < count; ++k) {
        auto* enemy = dynamic_cast<EnemySoldier*>(army->SpawnUnit(ArmyManager::ENEMY_ID, stage->GetTransform()));
        if (!enemy) return;
        enemy->AssignWeapon(static_cast<LevelScriptable::Weapons>(k % LevelScriptable::WEAPON_COUNT));
        const Transform* point = stage->EnemySpawnPoint(k % FULL_ENEMY_STAGE);
        const Vec3 base = point ? point->Position() : stage->GetTeamSpawnPos(ArmyManager::ENEMY_ID);
        Transform& body = enemy->GetTransform();
        body.SetPosition(base + Vec3(0.0f, 0.0f, ENEMY_ROW_DEPTH * static_cast<float>(k / FULL_ENEMY_STAGE)));
        body.SetRotation(Rotation::LookRotation(-body.Forward()));
    }
}

// How the level ended, heard from the game's own events.
struct LevelOutcome {
    LevelOutcome() {
        m_wonToken = QVGameplay::GameProgressManager::LevelCompleted.Connect([this] { Won(); });
        GameplayEvents::StageFailedEvent.Subscribe<&LevelOutcome::Lost>(this);
    }
    ~LevelOutcome() {
        QVGameplay::GameProgressManager::LevelCompleted.Disconnect(m_wonToken);
        GameplayEvents::StageFailedEvent.Unsubscribe<&LevelOutcome::Lost>(this);
    }
    LevelOutcome(const LevelOutcome&) = delete;
    LevelOutcome& operator=(const LevelOutcome&) = delete;
    void Won() { result = "won"; }
    void Lost(StageController*) { result = "lost"; }
    std::string result;

private:
    uint64_t m_wonToken = 0;
};

bool WaitingForWeapons() {
    const LevelManager* levels = LevelManager::Instance();
    ArmyManager* army = ArmyManager::Instance();
    return !levels->BattleStarted() && army->CanPlayerSpawnUnits() && army->GetPlayersWithoutWeaponsCount() > 0;
}

}  // namespace

std::string MakeDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "strokeforge-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

int Run(Application& app, const Options& options, PhaseClock& phases, Clock::time_point started) {
    const float dt = options.fixedDt;
    app.Tick(dt);
    const double startupMs = PhaseClock::MsSince(started);
    for (int i = 1; i < SETTLE_FRAMES; ++i) app.Tick(dt);
    if (!LevelManager::HasInstance() || !ArmyManager::HasInstance() || !LevelManager::Instance()->ActiveStageController()) {
        std::fprintf(stderr, "strokeforge: error: --bench: the level did not build\n");
        return 1;
    }
    const int wanted = options.soldiers ? std::max(1, *options.soldiers / 2) : Options::MAX_BENCH_SOLDIERS;
    const int friendlies = RaiseArmy(wanted);
    app.Tick(dt);
    const int enemies = options.soldiers ? std::max(1, *options.soldiers - friendlies) : FULL_ENEMY_STAGE;
    FillEnemies(enemies);

    std::vector<double> ticks, physics, nav, ai, rays;
    std::vector<PointerEvent> stroke;
    size_t next = 0;
    LevelOutcome outcome;
    bool battleSeen = false;
    int battleFrames = 0;
    double battleWallMs = 0.0;
    double saveTickMs = 0.0;
    BattleChecksum checksum;
    // The battle's calls into Bullet, for the bare replay after it; the noting is taken out of
    // the ticks it happens in.
    PhysicsLog physicsLog;
    auto* bullet = dynamic_cast<BulletPhysicsWorld*>(PhysicsWorld::Current());
    // From the first stage's battle to the level's end, the walks between stages included.
    for (int frame = 0; frame < MAX_BATTLE_FRAMES && outcome.result.empty() && !QuitSignalled(); ++frame) {
        const bool battle = LevelManager::Instance()->BattleStarted();
        if (!battle && next == stroke.size() && WaitingForWeapons()) {
            stroke = Stroke();
            next = 0;
        }
        if (next < stroke.size()) Input::Instance().Queue(stroke[next++]);
        if (battle && !battleSeen && bullet) bullet->Record(&physicsLog);
        battleSeen = battleSeen || battle;
        const double recordingBefore = bullet ? bullet->RecordingMs() : 0.0;
        phases.frame = {};
        const uint64_t raysBefore = Physics::RaycastCount();
        // The frame a save lands in (the game going to the background) pays for it.
        const bool save = battleSeen && battleFrames + 1 == SAVE_FRAME;
        const auto start = Clock::now();
        if (save) app.Save();
        app.Tick(dt);
        const double tickMs = PhaseClock::MsSince(start) - ((bullet ? bullet->RecordingMs() : 0.0) - recordingBefore);
        if (save) saveTickMs = tickMs;
        if (!battleSeen) continue;
        ++battleFrames;
        battleWallMs += tickMs;
        ticks.push_back(tickMs);
        physics.push_back(phases.frame.physicsMs);
        nav.push_back(phases.frame.navMs);
        ai.push_back(phases.frame.aiMs);
        rays.push_back(static_cast<double>(Physics::RaycastCount() - raysBefore));
        checksum.AddFrame(app.GetScene());
    }
    if (!battleSeen) {
        std::fprintf(stderr, "strokeforge: error: --bench: the battle never started (the army was not armed)\n");
        return 1;
    }
    if (bullet) bullet->Record(nullptr);
    // DetourCrowd is not replayed: its step as timed in the game (with the backend's few lines
    // around it) stands in, which counts that part of the engine as library.
    const std::vector<double> bare = BareReplay::Physics(physicsLog);
    double bareMs = 0.0;
    for (double ms : bare) bareMs += ms;
    for (double ms : nav) bareMs += ms;
    const double p99 = Percentile(ticks, 0.99);
    const nlohmann::json line = {
        {"soldiers", friendlies + enemies},
        {"friendlies", friendlies},
        {"enemies", enemies},
        {"frames", battleFrames},
        {"outcome", outcome.result.empty() ? "unfinished" : outcome.result},
        {"tick_ms", {{"p50", Percentile(ticks, 0.5)}, {"p99", p99}, {"max", Percentile(ticks, 1.0)}}},
        {"physics_ms", Percentile(physics, 0.5)},
        {"nav_ms", Percentile(nav, 0.5)},
        {"ai_ms", Percentile(ai, 0.5)},
        {"rays_per_frame", Percentile(rays, 0.5)},
        {"sim_speed_x", battleWallMs > 0.0 ? battleFrames * static_cast<double>(dt) * 1000.0 / battleWallMs : 0.0},
        {"startup_ms", startupMs},
        {"rss_mb", PeakRssMb()},
        {"frame_budget_ratio", p99 / FRAME_BUDGET_MS},
        {"save_tick_ms", saveTickMs},
        {"checksum", checksum.Hex()},
        {"engine_overhead", bareMs > 0.0 ? battleWallMs / bareMs : 0.0},
        {"bare_ms", Percentile(bare, 0.5)},
        {"bare_p99_ms", Percentile(bare, 0.99)},
    };
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
    app.Quit();
    return 0;
}

}  // namespace BenchBattle
