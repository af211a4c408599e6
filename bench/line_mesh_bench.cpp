// The weapon mesh is built once per finished stroke, inside the finger-up handling: this measures
// that one call for strokes of the sizes the pencil passes (up to about 100 points after
// simplification, a few hundred before). Run: build/release/bench/sf_bench_line_mesh
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/drawing/line_renderer_extensions.h"

static void BM_GenerateMesh(benchmark::State& state) {
    std::vector<Vec3> line;
    for (int i = 0; i < state.range(0); ++i) {
        const float s = static_cast<float>(i) * 0.05f;
        line.emplace_back(s, std::sin(s * 3.0f) * 0.5f, 0.0f);
    }
    for (auto _ : state) {
        MeshData mesh = LineRendererExtensions::GenerateMesh(line, 0.1f, 0.2f);
        benchmark::DoNotOptimize(mesh.normals.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenerateMesh)->Arg(2)->Arg(100)->Arg(400);
