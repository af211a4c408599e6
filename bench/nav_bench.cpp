// The navigation world under a battle's load. Run: build/release/bench/sf_bench_nav
//  - the bake of one stage (a 14 x 30 strip of ground with a few rocks);
//  - one crowd update of 24 soldiers, two lines charging each other with their destinations set
//    every step as the AI does, p50 and p99 per update.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_percentiles.h"
#include "engine/nav/detour/detour_nav_world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace {

constexpr float STEP = 0.02f;

GameObject* BuildStage(Scene& scene) {
    GameObject* root = scene.CreateGameObject("Stage");
    GameObject* ground = scene.CreateGameObject("Ground", &root->GetTransform());
    ground->GetTransform().SetLocalPosition(Vec3(0, -0.5f, 15));
    ground->AddComponent<BoxCollider>(Vec3(14, 1, 30));
    ground->AddComponent<NavMeshSource>(true);
    const Vec3 rocks[] = {{-4, 0.5f, 8}, {3, 0.5f, 12}, {-1, 0.5f, 20}, {5, 0.5f, 25}};
    for (const Vec3& at : rocks) {
        GameObject* rock = scene.CreateGameObject("Rock", &root->GetTransform());
        rock->GetTransform().SetLocalPosition(at);
        rock->GetTransform().SetLocalEulerAngles(Vec3(0, 30, 0));
        rock->AddComponent<BoxCollider>(Vec3(1.5f, 1, 1.5f));
        rock->AddComponent<NavMeshSource>(false);
    }
    return root;
}

void BM_BakeStage(benchmark::State& state) {
    Scene scene;
    DetourNavWorld nav;
    GameObject* stage = BuildStage(scene);
    for (auto _ : state) benchmark::DoNotOptimize(Navigation::Bake(*stage));
}
BENCHMARK(BM_BakeStage)->Unit(benchmark::kMillisecond);

void BM_Crowd24Update(benchmark::State& state) {
    Scene scene;
    DetourNavWorld nav;
    Navigation::AddNavMesh(Navigation::Bake(*BuildStage(scene)), Vec3(0));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 24; ++i) {
        GameObject* soldier = scene.CreateGameObject("Soldier");
        const bool friendly = i < 12;
        soldier->GetTransform().SetPosition(Vec3(-5.5f + static_cast<float>(i % 12), 0, friendly ? 4.0f : 26.0f));
        NavAgent* agent = soldier->AddComponent<NavAgent>();
        agent->SetRadius(0.4f);
        agents.push_back(agent);
    }
    StepTimes times;
    for (auto _ : state) {
        // Each one heads for its opposite number, wherever that has got to.
        for (int i = 0; i < 24; ++i) agents[static_cast<size_t>(i)]->SetDestination(agents[static_cast<size_t>((i + 12) % 24)]->GetTransform().Position());
        times.Time(state, [&] { nav.StepNavigation(STEP); });
    }
    times.Report(state);
}
BENCHMARK(BM_Crowd24Update)->Iterations(500)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
