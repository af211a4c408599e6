// The physics world under the loads of a battle. Run: build/release/bench/sf_bench_physics
//  - rays per second in a scene of about 150 bodies, short (a weapon's sample moving between
//    two frames) and long (across a stage);
//  - the step of a 96-brick castle collapsing while 24 soldiers with drawn weapons push into it,
//    p50 and p99 per step.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_percentiles.h"
#include "engine/base/random.h"
#include "engine/physics/bullet/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/application.h"

namespace {

constexpr float STEP = 0.02f;

// The members are built in declaration order, so app can take the scene; at the end app goes
// first, before the physics and the scene it was given.
struct World {
    World() {
        scene.Clock().SetFixedDeltaTime(STEP);
        app.AddSystem(physics);
        GameObject* ground = scene.CreateGameObject("Ground");
        // The slab is 1 thick and centred at -0.5, which puts its top at y = 0, the level the
        // other heights are reckoned from.
        ground->GetTransform().SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>(Vec3(60, 1, 60));
    }
    GameObject* Box(const Vec3& position, const Vec3& size, bool dynamic) {
        GameObject* object = scene.CreateGameObject("Box");
        object->GetTransform().SetPosition(position);
        if (dynamic) object->AddComponent<RigidBody>();
        object->AddComponent<BoxCollider>(size);
        return object;
    }
    // A soldier: a body box and a drawn weapon of twenty short boxes in its hand.
    GameObject* Soldier(const Vec3& position) {
        GameObject* soldier = Box(position, Vec3(0.6f, 1.8f, 0.6f), true);
        soldier->GetComponent<RigidBody>()->SetMass(5.0f);
        GameObject* weapon = scene.CreateGameObject("Weapon", &soldier->GetTransform());
        weapon->GetTransform().SetLocalPosition(Vec3(0.5f, 0.2f, 0.3f));
        for (int i = 0; i < 20; ++i) {
            GameObject* piece = scene.CreateGameObject("Piece", &weapon->GetTransform());
            // The pieces climb in a slant, from the weapon's origin to 1.9 up and 0.95 forward.
            // They carry colliders only; the one RigidBody is on the soldier.
            piece->GetTransform().SetLocalPosition(Vec3(0, 0.1f * static_cast<float>(i), 0.05f * static_cast<float>(i)));
            piece->AddComponent<BoxCollider>(Vec3(0.1f, 0.1f, 0.12f));
        }
        return soldier;
    }

    Scene scene;
    BulletPhysicsWorld physics;
    Application app{scene};
};

void BM_Raycast150Bodies(benchmark::State& state) {
    const float length = static_cast<float>(state.range(0));
    World world;
    // A fixed seed before the boxes and rays are drawn keeps the scene and the rays the same from
    // run to run.
    Random::InitState(7);
    for (int i = 0; i < 150; ++i) {
        const Vec3 position(Random::Range(-10.0f, 10.0f), Random::Range(0.5f, 3.0f), Random::Range(-15.0f, 15.0f));
        // Every third box gets no RigidBody, which makes 50 fixed boxes and 100 dynamic ones.
        world.Box(position, Vec3(Random::Range(0.3f, 1.5f)), i % 3 != 0);
    }
    for (int i = 0; i < 200; ++i) world.app.Tick(STEP);   // let them settle
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 4096; ++i) {
        const Vec3 origin(Random::Range(-10.0f, 10.0f), Random::Range(0.2f, 2.5f), Random::Range(-15.0f, 15.0f));
        // The small push along z keeps a sample at the exact centre of the sphere from being
        // normalised as a zero vector, which would give NaN.
        rays.emplace_back(origin, glm::normalize(Random::InsideUnitSphere() + Vec3(0.0f, 0.0f, 0.01f)) * length);
    }
    size_t next = 0;
    int struck = 0;
    RaycastHit hit;
    for (auto _ : state) {
        // The mask wraps the index, as 4096 & 4095 is 0, and works only while the ray count is a
        // power of two and the mask is one less.
        const auto& [origin, direction] = rays[next++ & 4095];
        struck += Physics::Raycast(origin, direction, hit, length, Layers::ALL) ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    // The share of rays that hit something, from 0 to 1; a change here means that the work
    // measured has changed too.
    state.counters["struck"] = benchmark::Counter(static_cast<double>(struck) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Raycast150Bodies)->Arg(1)->Arg(30);

void BM_CastleCollapseStep(benchmark::State& state) {
    World world;
    std::vector<RigidBody*> bricks;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            for (int z = 0; z < 3; ++z) {
                // Bricks sit 1 apart sideways and 0.5 apart in height but are slightly smaller, so
                // they start with gaps of 0.02 and 0.01 rather than overlapping.
                GameObject* brick = world.Box(Vec3(-3.5f + static_cast<float>(x), 0.25f + 0.5f * static_cast<float>(y),
                                                   10.0f + static_cast<float>(z)),
                                              Vec3(0.98f, 0.49f, 0.98f), true);
                bricks.push_back(brick->GetComponent<RigidBody>());
            }
        }
    }
    std::vector<RigidBody*> soldiers;
    for (int i = 0; i < 24; ++i) {
        // Neighbours are 0.5 apart in x, less than a body's width of 0.6, so i % 3 staggers them
        // over z = 2, 3 and 4; within a row they are 1.5 apart.
        soldiers.push_back(world.Soldier(Vec3(-5.5f + 0.5f * static_cast<float>(i), 0.9f, 2.0f + static_cast<float>(i % 3)))
                               ->GetComponent<RigidBody>());
    }
    StepTimes times;
    int step = 0;
    for (auto _ : state) {
        for (RigidBody* soldier : soldiers) {
            const Vec3 p = soldier->GetTransform().Position();
            // The target keeps the current x and y, so only z is driven, by at most 0.04 a step.
            soldier->MovePosition(Mathf::MoveTowards(p, Vec3(p.x, p.y, 12.0f), 2.0f * STEP));
        }
        // The burst comes once, just before the 100th timed step, so 99 steps show the standing
        // castle and the other 301 its collapse. The centre is at ground level in the middle of
        // the castle, so bricks fly outwards and up.
        if (++step == 100) {
            for (RigidBody* brick : bricks) {
                const Vec3 away = brick->GetTransform().Position() - Vec3(0, 0, 11);
                brick->AddForce(glm::normalize(away) * 30.0f, ForceMode::Impulse);
            }
        }
        // Only the tick is timed; steering the soldiers and adding the impulses stay outside the
        // measurement.
        times.Time(state, [&] { world.app.Tick(STEP); });
    }
    times.Report(state);
}
BENCHMARK(BM_CastleCollapseStep)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
