// Skirmish: a small battlefield for the soldiers, shared by their tests and the battle benchmark:
// a scene with real Bullet physics and a Detour crowd over a baked ground, the settings records
// (small round numbers, changeable), and a stand-in for the level that keeps each side's list, the
// stage, the safe line and the deaths reported to it. Soldiers come from the real templates.
#pragma once
#include <algorithm>
#include <vector>

#include "content/army/soldier_templates.h"
#include "engine/nav/detour/detour_nav_world.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/bullet/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/application.h"
#include "engine/scene/tags_layers.h"
#include "game/army/battlefield.h"
#include "game/army/enemy_soldier.h"
#include "game/army/friendly_soldier.h"
#include "game/flow/client_game_settings.h"
#include "game/flow/tags_and_layers.h"

// Answers the soldiers' questions from public fields that a test sets directly. The lists hold
// plain pointers and own nothing, so a pointer in killed or survivors is good only while its
// soldier exists.
class TestBattlefield final : public Battlefield {
public:
    int CurrentStage() const override { return stage; }
    int StageIndexOf(const StageController&) const override { return stage - 1; }
    // Team 0 gets the enemies and every other number the friendlies. The list is returned by
    // value, so a caller looping over it is not upset when SoldierKilled erases from the original.
    std::vector<SoldierBase*> OpposingUnits(int myTeam) const override { return myTeam == 0 ? enemies : friendlies; }
    // The weapon asked about is ignored: one record serves them all, and since its address is
    // returned, a change to stats shows through a pointer handed out earlier.
    const EnemyAiDefaultStats* StatsFor(LevelScriptable::Weapons) const override { return &stats; }
    bool IsCastleStage() const override { return castle; }
    Vec3 CastlePosition() const override { return castlePosition; }
    std::optional<float> SafeLineZ() const override { return safeLineZ; }
    void SoldierKilled(SoldierBase& soldier, int team) override {
        killed.push_back(&soldier);
        auto& list = team == 0 ? friendlies : enemies;
        list.erase(std::remove(list.begin(), list.end(), &soldier), list.end());
    }
    void FriendlySurvivedStage(SoldierBase& friendly, int) override { survivors.push_back(&friendly); }
    Transform* NextStageTransform() const override { return nullptr; }

    int stage = 0;
    std::vector<SoldierBase*> friendlies, enemies, killed, survivors;
    EnemyAiDefaultStats stats{LevelScriptable::Weapons::LONG_SWORD, 40.0f, 10.0f, 2.0f, 1.0f, 60.0f};
    bool castle = false;
    Vec3 castlePosition{0.0f, 0.0f, 20.0f};
    float safeLineZ = 10.0f;
};

// Filled by position, so these numbers must follow the field order of ClientGameplaySettings; a
// field inserted there shifts the meaning of those that come after it.
inline ClientGameplaySettings TestGameplay() {
    return {false, 0.5f, 2, 3, 0.5f, 1.0f, 0.02f, 0.03f, 0.5f, 1.0f, 10.0f, 2.0f, 4.0f, 40.0f, 1.0f};
}

inline ClientAiSettings TestAi() {
    // The empty braces give the fields not set below zero or their declared default, not leftover
    // memory.
    ClientAiSettings ai{};
    ai.minMovementSpeed = 2.0f;
    ai.maxMovementSpeed = 4.0f;
    ai.defaultMovementSpeed = 3.0f;
    ai.minSwingSpeed = 1.0f;
    ai.maxSwingSpeed = 3.0f;
    ai.defaultSwingSpeed = 1.0f;
    ai.minSwingAngle = 40.0f;
    ai.maxSwingAngle = 80.0f;
    ai.defaultSwingAngle = 45.0f;
    ai.baseAiHealth = 30.0f;
    ai.baseDamageAmount = 10.0f;
    ai.knockbackForce = 0.05f;
    ai.knockBackTime = 0.19f;
    ai.maxDistanceForWeight = 3.0f;
    return ai;
}

// The order of the members matters: app is built from scene after it and destroyed first, and the
// physics and navigation systems registered with app go before the scene does.
class Skirmish {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    Skirmish() {
        TagsAndLayers::Register();
        // Matching the fixed step to the default frame gives physics one step for each Tick of
        // Frames, apart from rounding.
        scene.Clock().SetFixedDeltaTime(FRAME);
        app.AddSystem(physics);
        app.AddSystem(navigation);
        UseSettings();
        GameObject* ground = scene.CreateGameObject("Ground");
        // The slab is 1 unit thick and centred at y = -0.5, which puts its top at y = 0. Along z
        // it runs from 45 - 60 = -15 to 45 + 60 = 105.
        ground->GetTransform().SetPosition({0.0f, -0.5f, 45.0f});
        ground->AddComponent<BoxCollider>(Vec3(16.0f, 1.0f, 120.0f));
        ground->AddComponent<NavMeshSource>();
        ground->AddComponent<NavMeshSurface>();
        Battlefield::SetCurrent(&field);
    }
    // Runs before the members are destroyed, so the global pointer is cleared while field still
    // exists.
    ~Skirmish() { Battlefield::SetCurrent(nullptr); }
    Skirmish(const Skirmish&) = delete;
    Skirmish& operator=(const Skirmish&) = delete;

    FriendlySoldier* Friendly(const Vec3& position) {
        auto* s = Place(BuildFriendlySoldier(scene, nullptr), position)->GetComponent<FriendlySoldier>();
        s->Config(0);
        field.friendlies.push_back(s);
        return s;
    }
    EnemySoldier* Enemy(const Vec3& position, LevelScriptable::Weapons weapon = LevelScriptable::Weapons::LONG_SWORD) {
        GameObject* object = Place(BuildEnemySoldier(scene, nullptr), position);
        object->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});   // facing the friendlies
        auto* s = object->GetComponent<EnemySoldier>();
        s->Config(1);
        s->AssignWeapon(weapon);
        field.enemies.push_back(s);
        return s;
    }
    // A friendly given a straight drawn-like stick of boxes, so that it swings and has its
    // stalemate controller.
    void Arm(FriendlySoldier* soldier, float weight = 0.5f) {
        const int weaponLayer = Layers::NameToLayer(TagsAndLayers::Layers::FRIENDLY_WEAPON_LAYER);
        GameObject* stick = scene.CreateGameObject("DrawnWeapon");
        GameObject* child = scene.CreateGameObject("WeaponChild", &stick->GetTransform());
        for (int i = 1; i <= 4; ++i) {
            GameObject* box = scene.CreateGameObject("Compound Collider_" + std::to_string(i), &child->GetTransform());
            // Heights come out as 0.25, 0.75, 1.25 and 1.75. The rotation below turns each box's
            // 0.5 long z side along the stick, so the four meet end to end from 0 to 2.
            box->GetTransform().SetLocalPosition({0.0f, 0.5f * static_cast<float>(i) - 0.25f, 0.1f});
            box->GetTransform().SetLocalRotation(Rotation::LookRotation({0, -1, 0}, {0, 0, 1}));
            box->AddComponent<BoxCollider>(Vec3(0.3f, 0.1f, 0.5f));
            box->SetTag(TagsAndLayers::Tags::WEAPON_TAG);
        }
        // Set only now, when the child and its boxes exist, so that the recursion reaches them.
        stick->SetLayerRecursively(weaponLayer);
        soldier->EquipWeapon(stick, weight);
    }
    // Puts the records as they now stand into the scene.
    void UseSettings() {
        if (m_settings) {   // gone first: a second settings holder would remove itself
            Destroy(m_settings);
            // A frame has to pass for Destroy to take effect, so calling UseSettings again also
            // moves the battle on by one frame.
            Frames(1);
        }
        m_settings = scene.CreateGameObject("Settings");
        m_settings->AddComponent<ClientGameSettings>(gameplay, ai, ClientEconomySettings{});
    }
    void Frames(int count, float dt = FRAME) {
        for (int i = 0; i < count; ++i) app.Tick(dt);
    }

    ClientGameplaySettings gameplay = TestGameplay();
    ClientAiSettings ai = TestAi();
    TestBattlefield field;
    Scene scene;
    BulletPhysicsWorld physics;
    DetourNavWorld navigation;
    Application app{scene};

private:
    GameObject* Place(GameObject* soldier, const Vec3& position) {
        soldier->GetTransform().SetPosition(position);
        return soldier;
    }

    GameObject* m_settings = nullptr;
};
