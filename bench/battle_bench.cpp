// The frame of a battle, headless, as the game runs it. Run: build/release/bench/sf_bench_battle
//  - a full battle of 10 armed friendlies against 14 enemies on the skirmish ground: every frame
//    the soldiers think, run on the crowd, swing, cast their weapons' rays and collide;
//  - the castle stage collapsing: 98 bricks, blocks and roofs bursting apart and tumbling.
// Each reports p50, p99 and the worst frame (max_us) of the run.
#include <benchmark/benchmark.h>

#include "bench/bench_percentiles.h"
#include "content/castle/castle_template.h"
#include "engine/base/random.h"
#include "engine/physics/bullet/bullet_world.h"
#include "game/flow/gameplay_events.h"
#include "game/levels/castle_controller.h"
#include "tests/support/skirmish.h"

namespace {

using States::AIState;

void BM_BattleFrame(benchmark::State& state) {
    StepTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        Random::InitState(3);
        Skirmish s;
        for (int i = 0; i < 10; ++i) s.Arm(s.Friendly({-4.5f + static_cast<float>(i), 0.0f, 4.0f}), 0.5f);
        for (int i = 0; i < 14; ++i) {
            const auto weapon = static_cast<LevelScriptable::Weapons>(i % LevelScriptable::WEAPON_COUNT);
            s.Enemy({-4.55f + 0.7f * static_cast<float>(i), 0.0f, 17.0f + static_cast<float>(i % 2)}, weapon);
        }
        s.Frames(1);
        for (SoldierBase* f : s.field.friendlies) f->ForceStateChange(AIState::SEARCHING);
        GameplayEvents::SendBattleStartEvent();
        state.ResumeTiming();
        for (int frame = 0; frame < 600 && !s.field.friendlies.empty() && !s.field.enemies.empty(); ++frame) {
            times.Time(state, [&] { s.Frames(1); });
        }
    }
    times.Report(state);
}
BENCHMARK(BM_BattleFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

void BM_CastleCollapseFrame(benchmark::State& state) {
    StepTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        Skirmish s;
        CastleController* castle = BuildCastle(s.scene, nullptr, {0.0f, 0.0f, 20.0f})->GetComponent<CastleController>();
        castle->Initialise();
        s.Frames(30);
        GameplayEvents::SendBattleStartEvent();
        state.ResumeTiming();
        for (int frame = 0; frame < 600; ++frame) times.Time(state, [&] { s.Frames(1); });
    }
    times.Report(state);
}
BENCHMARK(BM_CastleCollapseFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

}  // namespace
