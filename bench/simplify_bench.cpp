// Stroke simplification alone, for 1,000-point strokes: a smooth wave (balanced splits), a zigzag
// whose every corner survives (one point split off per step, with exact ties between corners), a
// zigzag on a slope (the same without ties) and a jittery random walk.
// Run: build/release/bench/sf_bench_simplify
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/base/random.h"
#include "engine/render/polyline_simplify.h"

namespace {

std::vector<Vec3> Stroke(int shape, int points) {
    std::vector<Vec3> line;
    RandomGenerator random(7);
    Vec3 at(0.0f);
    for (int i = 0; i < points; ++i) {
        const float s = 0.011f * static_cast<float>(i);
        const float x = 0.005f * static_cast<float>(i);
        switch (shape) {
            case 0: line.emplace_back(std::sin(s * 2.0f) * 0.4f, s, 0.0f); break;
            case 1: line.emplace_back(x, (i % 2) * 0.02f, 0.0f); break;
            case 2: line.emplace_back(x, (i % 2) * 0.02f + x * 0.3f, 0.0f); break;
            default:
                at += Vec3(random.Range(-0.011f, 0.011f), random.Range(-0.011f, 0.011f), 0.0f);
                line.push_back(at);
        }
    }
    return line;
}

void BM_Simplify(benchmark::State& state) {
    const std::vector<Vec3> line = Stroke(static_cast<int>(state.range(0)), 1000);
    size_t kept = 0;
    for (auto _ : state) {
        kept = SimplifyPolyline(line, 0.01f).size();
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_Simplify)->ArgName("wave0_zigzag1_slope2_walk3")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
