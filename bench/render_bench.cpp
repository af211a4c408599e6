// Rendering cost under the offscreen Mesa driver: the frame time of a full battle's worth of
// drawing (24 segmented figures with shadows, 24 drawn weapons, a castle of bricks, the ground and
// the sky) as p50 and p95 counters, and the time from nothing to the first presented frame.
// Run: SDL_VIDEODRIVER=offscreen build/release/bench/sf_bench_render
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/segmented_figure.h"
#include "engine/scene/application.h"

namespace {

using Clock = std::chrono::steady_clock;

// A drawn weapon's body: a flat tube of four vertices per stroke point, as the pencil makes them.
MeshPtr StrokeMesh(int points, float phase) {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> triangles;
    for (int k = 0; k < points; ++k) {
        const float s = static_cast<float>(k) / static_cast<float>(points - 1);
        const Vec3 p(0.3f * std::sin(s * 6.0f + phase), 1.6f * s, 0.0f);
        const Vec3 r(0.05f, 0.0f, 0.0f), f(0.0f, 0.0f, 0.2f);
        vertices.insert(vertices.end(), {p + r + f, p + r, p - r, p - r + f});
        if (k + 1 < points) {
            const uint32_t j = static_cast<uint32_t>(4 * k);
            triangles.insert(triangles.end(), {j, j + 4, j + 3, j + 4, j + 7, j + 3, j, j + 5, j + 4, j + 1, j + 5, j,
                                               j + 1, j + 6, j + 5, j + 2, j + 6, j + 1, j + 3, j + 7, j + 6, j + 6, j + 2, j + 3});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

void Solid(Scene& scene, const MeshPtr& mesh, const MaterialPtr& material, const Vec3& position, Transform* parent = nullptr) {
    GameObject* object = scene.CreateGameObject("Solid", parent);
    object->GetTransform().SetLocalPosition(position);
    object->AddComponent<MeshFilter>(mesh);
    object->AddComponent<MeshRenderer>(material);
}

void BuildBattle(Scene& scene) {
    GameObject* camera = scene.CreateGameObject("Main Camera");
    camera->GetTransform().SetPosition({0.0f, 11.0f, -9.0f});
    camera->GetTransform().SetEulerAngles({40.0f, 0.0f, 0.0f});
    camera->AddComponent<Camera>();
    Solid(scene, MeshShapes::Plane({60, 80}), Material::Make(Colors::Hex("#8CCB5E")), {0, 0, 15});
    const MaterialPtr ink = Material::Make(Colors::Hex("#1E1E2A"));
    for (int i = 0; i < 24; ++i) {
        const bool friendly = i % 2 == 0;
        GameObject* root = scene.CreateGameObject("Soldier");
        root->GetTransform().SetPosition({-4.5f + 0.8f * static_cast<float>(i / 2), 0.0f, friendly ? 2.0f : 10.0f});
        const SegmentedFigure figure = BuildSegmentedFigure(
            *root, friendly ? FigureStyle{Colors::Hex("#3D7BFF"), Colors::WHITE} : FigureStyle{Colors::Hex("#FF4D4D"), Colors::Hex("#3A2A2A")});
        root->AddComponent<BlobShadow>(0.45f);
        Solid(scene, StrokeMesh(40, static_cast<float>(i)), ink, {0, 0, 0}, figure.hand);
    }
    const MeshPtr brick = MeshShapes::Box({0.95f, 0.48f, 0.95f});
    const MaterialPtr stone = Material::Make(Colors::Hex("#C9B79C"));
    for (int row = 0; row < 8; ++row) {
        for (int col = -5; col <= 5; ++col) Solid(scene, brick, stone, {static_cast<float>(col), 0.25f + 0.5f * static_cast<float>(row), 22.0f});
    }
}

std::unique_ptr<GlRenderer> OpenOrSkip(Application& app, benchmark::State& state, int multisamples = 4) {
    WindowSettings settings;
    settings.multisamples = multisamples;
    settings.multisampleInSoftware = true;   // measured as asked, also on a software rasteriser
    settings.vsync = false;   // measure the work, not the display's refresh
    std::string error;
    auto renderer = GlRenderer::Open(app, settings, error);
    if (!renderer) state.SkipWithError(error.c_str());
    return renderer;
}

void BM_BattleFrame(benchmark::State& state) {
    Scene scene;
    Application app(scene);
    auto renderer = OpenOrSkip(app, state, static_cast<int>(state.range(0)));
    if (!renderer) return;
    app.AddSystem(*renderer);
    BuildBattle(scene);
    for (int i = 0; i < 10; ++i) app.Tick(1.0f / 60.0f);   // uploads and warm-up
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        app.Tick(1.0f / 60.0f);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
// The argument is the number of multisamples: 4 as the game runs, 0 to see what smoothing costs.
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->Arg(4)->Arg(0);

void BM_TimeToFirstPresentedFrame(benchmark::State& state) {
    for (auto _ : state) {
        Scene scene;
        Application app(scene);
        auto renderer = OpenOrSkip(app, state);
        if (!renderer) return;
        app.AddSystem(*renderer);
        BuildBattle(scene);
        app.Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(renderer->PresentedFrames());
    }
}
BENCHMARK(BM_TimeToFirstPresentedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
