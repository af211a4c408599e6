// The cost of the scene's per-frame machinery: updating many components and resuming many
// routines. Run: build/release/bench/sf_bench_scene
#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"

namespace {

// Serves both benchmarks: one drives Update, the other Loop, and both do the same single
// increment, so the time is mostly the scene's own dispatch.
class Ticker final : public Component {
public:
    void Update() override { ++m_ticks; }
    // Never finishes, so the same 10,000 routines are there to resume in each iteration.
    Routine Loop() {
        for (;;) {
            ++m_ticks;
            co_await NextFrame();
        }
    }

private:
    int m_ticks = 0;
};

void BM_Update10kComponents(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 10000; ++i) scene.CreateGameObject("t")->AddComponent<Ticker>();
    for (auto _ : state) {
        scene.Clock().BeginFrame(1.0f / 60.0f);
        scene.RunUpdate();
    }
    // Counts components rather than frames: 100 iterations report 1,000,000 items, so the rate
    // reads as updates per second.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Update10kComponents);

void BM_Resume10kRoutines(benchmark::State& state) {
    Scene scene;
    GameObject* holder = scene.CreateGameObject("holder");
    for (int i = 0; i < 10000; ++i) {
        Ticker* t = holder->AddComponent<Ticker>();
        // All routines sit on one holder object, unlike the update benchmark, which gives each
        // component its own.
        t->StartRoutine(t->Loop());
    }
    for (auto _ : state) {
        scene.Clock().BeginFrame(1.0f / 60.0f);
        scene.RunRoutines();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10kRoutines);

}  // namespace
