// The level build as the player waits for it. Run: build/release/bench/sf_bench_level
//  - the first build of a level of every stage kind: the four stage templates cloned 30 apart
//    (the castle's bricks included), each baked for navigation, plants scattered;
//  - a later build of the same row, where every template's bake is reused.
#include <benchmark/benchmark.h>

#include "content/levels/stage_templates.h"
#include "engine/base/random.h"
#include "engine/nav/detour/detour_nav_world.h"
#include "engine/nav/navigation.h"
#include "engine/physics/bullet/bullet_world.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "game/flow/tags_and_layers.h"

namespace {

void BuildRow(Application& app, Scene& scene) {
    std::vector<GameObject*> stages;
    float z = 0.0f;
    for (const std::string& id : StageTemplates::Identifiers()) {
        GameObject* stage = scene.Instantiate(StageTemplates::Builder(id));
        stage->GetTransform().SetPosition({0.0f, 0.0f, z});
        stages.push_back(stage);
        z += 30.0f;
    }
    app.Tick(1.0f / 60.0f);   // the surfaces take their meshes and the spawners their plants
    for (GameObject* stage : stages) Destroy(stage);
    app.Tick(1.0f / 60.0f);
}

void LevelBuild(benchmark::State& state, bool freshBakes) {
    TagsAndLayers::Register();
    Random::InitState(1);
    Scene scene;
    Application app(scene);
    BulletPhysicsWorld physics;
    DetourNavWorld navigation;
    app.AddSystem(physics);
    app.AddSystem(navigation);
    Navigation::ClearBakeCache();
    BuildRow(app, scene);   // warms the caches a later build finds
    for (auto _ : state) {
        if (freshBakes) Navigation::ClearBakeCache();
        BuildRow(app, scene);
    }
    Navigation::ClearBakeCache();
}

void BM_FirstLevelBuild(benchmark::State& state) { LevelBuild(state, true); }
void BM_LaterLevelBuild(benchmark::State& state) { LevelBuild(state, false); }

}  // namespace

BENCHMARK(BM_FirstLevelBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterLevelBuild)->Unit(benchmark::kMillisecond);
