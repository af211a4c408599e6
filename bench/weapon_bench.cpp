// Drawn weapons: the finger-up handling from release to WeaponCreatedEvent (simplify, mesh,
// weapon object, colliders in a live Bullet world, weight) for strokes of 50, 200 and 1,000
// sampled points, smooth ("wave", most of whose points simplify away) and jagged ("zigzag",
// every point survives: 1,000 points become one 4,000-vertex hull), alone or on to a soldier's
// hand; and one battle frame of weapon rays, 10 drawn weapons against 14 enemy blades, all
// swinging.
// Run: build/release/bench/sf_bench_weapons
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/drawing/drawing_content.h"
#include "engine/input/input.h"
#include "engine/physics/bullet/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/tags_layers.h"
#include "game/drawing/drawing_area.h"
#include "game/drawing/pencil_line.h"
#include "game/drawing/ray_cast_weapon.h"
#include "game/drawing/weapon_holder.h"
#include "game/flow/client_game_settings.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/tags_and_layers.h"

namespace {

using QVGameplay::TouchArea;

// A wave sampled every 0.011 up the screen, as the pencil samples a steady finger; or a zigzag
// 0.02 high and 0.005 apart, whose every corner is further than the tolerance from its neighbours.
std::vector<Vec3> Stroke(int points, bool zigzag) {
    std::vector<Vec3> line;
    for (int i = 0; i < points; ++i) {
        const float s = 0.011f * static_cast<float>(i);
        if (zigzag) {
            line.emplace_back(0.005f * static_cast<float>(i), (i % 2) * 0.02f, 0.0f);
        } else {
            line.emplace_back(std::sin(s * 2.0f) * 0.4f, s, 0.0f);
        }
    }
    return line;
}

struct DrawingScene {
    Scene scene;
    Application app{scene};
    BulletPhysicsWorld physics;
    PencilLine* pencil = nullptr;
    GameObject* made = nullptr;

    DrawingScene() {
        app.AddSystem(physics);
        TagsAndLayers::Register();
        GameObject* camera = scene.CreateGameObject("Main Camera");
        camera->GetTransform().SetPosition(Vec3(0.0f, 11.0f, -9.0f));
        camera->GetTransform().SetEulerAngles(Vec3(40.0f, 0.0f, 0.0f));
        camera->AddComponent<Camera>();
        ClientGameplaySettings gameplay{};
        gameplay.minDrawingLength = 0.1f;
        ClientAiSettings ai{};
        ai.maxDistanceForWeight = 3.0f;
        scene.CreateGameObject("Settings")->AddComponent<ClientGameSettings>(gameplay, ai, ClientEconomySettings{});
        // The pointer stays off the drawing area, so the release adds no point of its own.
        DrawingArea::SetRect(UiRect{0.0f, 0.0f, 1.0f, 1.0f});
        Input::Instance().Reset();
        Input::Instance().Queue({PointerPhase::Down, Vec2(300.0f, 300.0f), 0});
        Input::Instance().ApplyQueued();
        pencil = DrawingContent::CreatePencil(scene)->GetComponent<PencilLine>();
        GameplayEvents::WeaponCreatedEvent.Subscribe<&DrawingScene::OnWeapon>(this);
        app.Tick(1.0f / 60.0f);
    }
    ~DrawingScene() {
        GameplayEvents::WeaponCreatedEvent.Unsubscribe<&DrawingScene::OnWeapon>(this);
        DrawingArea::Clear();
    }
    void OnWeapon(GameObject* weapon, float) { made = weapon; }
};

// Held: the weapon also goes into a soldier's hand and the physics world takes it into the
// soldier's body at its next step, as when a soldier is waiting for it.
void FingerUpToWeapon(benchmark::State& state, bool zigzag, bool held) {
    DrawingScene world;
    GameObject* hand = world.scene.CreateGameObject("Soldier");
    hand->AddComponent<RigidBody>()->SetKinematic(true);
    const std::vector<Vec3> stroke = Stroke(static_cast<int>(state.range(0)), zigzag);
    size_t colliders = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.pencil->TouchArea_Input(TouchArea::PressType::DOWN);
        world.pencil->Line()->SetPositions(stroke);
        state.ResumeTiming();
        world.pencil->TouchArea_Input(TouchArea::PressType::UP);
        if (held) {
            world.made->GetTransform().SetParent(&hand->GetTransform(), false);
            world.physics.StepPhysics(1.0f / 60.0f);
        }
        state.PauseTiming();
        colliders = world.made->GetComponentsInChildren<Collider>().size();
        world.scene.Destroy(world.made);
        world.scene.FlushDestroyQueue();
        state.ResumeTiming();
    }
    state.counters["colliders"] = static_cast<double>(colliders);
}

void BM_FingerUpToWeapon_Wave(benchmark::State& state) { FingerUpToWeapon(state, false, false); }
void BM_FingerUpToWeapon_Zigzag(benchmark::State& state) { FingerUpToWeapon(state, true, false); }
void BM_FingerUpToHeldWeapon_Wave(benchmark::State& state) { FingerUpToWeapon(state, false, true); }
void BM_FingerUpToHeldWeapon_Zigzag(benchmark::State& state) { FingerUpToWeapon(state, true, true); }
BENCHMARK(BM_FingerUpToWeapon_Wave)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FingerUpToWeapon_Zigzag)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FingerUpToHeldWeapon_Wave)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FingerUpToHeldWeapon_Zigzag)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

class BenchSoldier final : public Component, public WeaponHolder {
public:
    explicit BenchSoldier(int team) : m_team(team) {}
    int TeamID() const override { return m_team; }
    void TryDoDamage(WeaponHolder*) override { ++hits; }
    void TryToKnockBack(WeaponHolder*) override { ++hits; }
    int hits = 0;

private:
    int m_team;
};

GameObject* Soldier(Scene& scene, int team, const Vec3& at) {
    const bool friendly = team == WeaponHolder::FRIENDLY_ID;
    GameObject* soldier = scene.CreateGameObject(friendly ? "Friendly" : "Enemy");
    soldier->GetTransform().SetPosition(at);
    soldier->GetTransform().SetEulerAngles(Vec3(0.0f, friendly ? 0.0f : 180.0f, 0.0f));
    soldier->AddComponent<BenchSoldier>(team);
    soldier->AddComponent<RigidBody>()->SetKinematic(true);
    GameObject* body = scene.CreateGameObject("Body", &soldier->GetTransform());
    body->GetTransform().SetLocalPosition(Vec3(0.0f, 0.6f, 0.0f));
    body->SetTag(TagsAndLayers::Tags::SOLDIER_BODY_TAG);
    body->SetLayer(Layers::NameToLayer(friendly ? TagsAndLayers::Layers::FRIENDLY_SOLDIER_BODY
                                                : TagsAndLayers::Layers::ENEMY_SOLDIER_BODY));
    body->AddComponent<BoxCollider>(Vec3(0.5f, 1.2f, 0.5f));
    return soldier;
}

void BM_BattleFrameRays(benchmark::State& state) {
    DrawingScene world;
    Scene& scene = world.scene;
    std::vector<RayCastWeapon*> weapons;
    // Ten friendlies in a line with drawn swords of about 2.5 units; fourteen enemies facing them,
    // close enough to be struck, with 1.2-unit blades.
    for (int i = 0; i < 10; ++i) {
        GameObject* soldier = Soldier(scene, WeaponHolder::FRIENDLY_ID, Vec3(-4.5f + i, 0.0f, 0.0f));
        world.pencil->TouchArea_Input(TouchArea::PressType::DOWN);
        world.pencil->Line()->SetPositions(Stroke(230, false));
        world.pencil->TouchArea_Input(TouchArea::PressType::UP);
        world.made->GetTransform().SetParent(&soldier->GetTransform(), false);
        world.made->GetTransform().SetLocalPosition(Vec3(0.3f, 1.0f, 0.2f));
        auto* weapon = world.made->AddComponent<RayCastWeapon>();
        weapon->Initialise(*soldier->GetComponent<BenchSoldier>());
        weapons.push_back(weapon);
    }
    for (int i = 0; i < 14; ++i) {
        GameObject* soldier = Soldier(scene, 1, Vec3(-5.2f + 0.8f * i, 0.0f, 1.6f + 0.3f * (i % 2)));
        GameObject* root = scene.CreateGameObject("EnemyWeapon", &soldier->GetTransform());
        root->GetTransform().SetLocalPosition(Vec3(0.3f, 1.0f, 0.2f));
        GameObject* blade = scene.CreateGameObject("Blade", &root->GetTransform());
        blade->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, 0.6f));
        blade->SetTag(TagsAndLayers::Tags::WEAPON_TAG);
        root->SetLayerRecursively(Layers::NameToLayer(TagsAndLayers::Layers::ENEMY_WEAPON_LAYER));
        blade->AddComponent<BoxCollider>(Vec3(0.08f, 0.08f, 1.2f));
        auto* weapon = root->AddComponent<RayCastWeapon>();
        weapon->Initialise(*soldier->GetComponent<BenchSoldier>());
        weapons.push_back(weapon);
    }
    world.app.Tick(1.0f / 60.0f);

    // Every weapon swings back and forth through 120 degrees, about 1.5 swings a second.
    int frame = 0;
    double rays = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const float angle = 60.0f * std::sin(static_cast<float>(frame++) * 0.16f);
        for (RayCastWeapon* weapon : weapons) weapon->GetTransform().SetLocalEulerAngles(Vec3(angle, 0.0f, 0.0f));
        state.ResumeTiming();
        int frameRays = 0;
        for (RayCastWeapon* weapon : weapons) {
            weapon->RaycastDirection();
            frameRays += weapon->RaysCastLastFrame();
        }
        rays += frameRays;
    }
    state.counters["rays_per_frame"] = rays / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleFrameRays)->Unit(benchmark::kMicrosecond);

}  // namespace
