// Weapons swung through a Bullet world with soldiers standing round them: which strikes reach the
// holder, which of its rays exist at all, and that a weapon carried without turning strikes
// nothing. The holders are test soldiers that write down every call the weapon makes.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/tags_layers.h"
#include "game/drawing/ray_cast_weapon.h"
#include "game/flow/tags_and_layers.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/game/drawing/test_soldier.h"

namespace {

using L = TagsAndLayers::Layers;

constexpr float RADIUS = 0.8f;          // of the target ring, from the holder's turning axis
constexpr float HAND_HEIGHT = 1.0f;

struct RayCastWeaponTest : PhysicsTest {
    Calls calls;

    RayCastWeaponTest() { TagsAndLayers::Register(); }

    Vec3 OnRing(float degrees) const {
        const float r = degrees * Mathf::DEG2RAD;
        return Vec3(RADIUS * std::sin(r), HAND_HEIGHT, RADIUS * std::cos(r));
    }
    GameObject* Soldier(const char* name, int team) {
        GameObject* object = scene.CreateGameObject(name);
        object->AddComponent<TestSoldier>(team, calls);
        return object;
    }
    // A small box on the ring, at `degrees` round from the holder's forward.
    GameObject* Target(const char* name, std::string_view tag, std::string_view layer, float degrees,
                       GameObject* owner) {
        GameObject* object = scene.CreateGameObject(name, owner ? &owner->GetTransform() : nullptr);
        object->GetTransform().SetPosition(OnRing(degrees));
        object->SetTag(tag);
        object->SetLayer(Layers::NameToLayer(layer));
        object->AddComponent<BoxCollider>(Vec3(0.15f));
        return object;
    }
    // A weapon held at hand height: one straight box of the given length along the holder's
    // forward, from 0.3 out, and with a hilt a box from the turning axis to 0.3 before it. The
    // holder swings it by turning it about the vertical.
    RayCastWeapon* Weapon(GameObject* holder, float length, std::string_view layer, bool hilt = false) {
        GameObject* root = scene.CreateGameObject("Weapon", &holder->GetTransform());
        root->GetTransform().SetPosition(Vec3(0.0f, HAND_HEIGHT, 0.0f));
        if (hilt) {
            GameObject* grip = scene.CreateGameObject("Compound Collider_0", &root->GetTransform());
            grip->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, 0.15f));
            grip->AddComponent<BoxCollider>(Vec3(0.1f, 0.1f, 0.3f));
        }
        GameObject* blade = scene.CreateGameObject("Compound Collider_1", &root->GetTransform());
        blade->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, 0.3f + length * 0.5f));
        blade->SetTag(TagsAndLayers::Tags::WEAPON_TAG);
        root->SetLayerRecursively(Layers::NameToLayer(layer));
        blade->AddComponent<BoxCollider>(Vec3(0.1f, 0.1f, length));
        auto* weapon = root->AddComponent<RayCastWeapon>();
        weapon->Initialise(*holder->GetComponent<TestSoldier>());
        return weapon;
    }
    // Turns the weapon from `from` to `to` degrees in steps of 9, one frame each.
    void Swing(RayCastWeapon* weapon, float from, float to) {
        for (float yaw = from; yaw <= to; yaw += 9.0f) {
            weapon->GetTransform().SetEulerAngles(Vec3(0.0f, yaw, 0.0f));
            Steps(1);
        }
    }
    // Both sides standing round the ring, and a drawn weapon nobody holds.
    void StandRound() {
        GameObject* ally = Soldier("Ally", WeaponHolder::FRIENDLY_ID);
        Target("AllyBody", TagsAndLayers::Tags::SOLDIER_BODY_TAG, L::FRIENDLY_SOLDIER_BODY, 20.0f, ally);
        Target("AllyBlade", TagsAndLayers::Tags::WEAPON_TAG, L::FRIENDLY_WEAPON_LAYER, 40.0f, ally);
        GameObject* foe = Soldier("Foe", 1);
        Target("FoeBlade", TagsAndLayers::Tags::WEAPON_TAG, L::ENEMY_WEAPON_LAYER, 60.0f, foe);
        Target("FoeBody", TagsAndLayers::Tags::SOLDIER_BODY_TAG, L::ENEMY_SOLDIER_BODY, 80.0f, foe);
        Target("LooseBlade", TagsAndLayers::Tags::WEAPON_TAG, L::FRIENDLY_WEAPON_LAYER, 100.0f, nullptr);
    }
};

}  // namespace

TEST_F(RayCastWeaponTest, StrikesOnlyTheOtherSide) {
    StandRound();
    struct Case { const char* what; int team; std::string_view layer; Calls expected; };
    const Case cases[] = {
        {"a friendly weapon: the foe's blade, then its body", WeaponHolder::FRIENDLY_ID, L::FRIENDLY_WEAPON_LAYER,
         {"knock Foe", "damage Foe"}},
        {"an enemy weapon: the ally's body and blade, and a weapon nobody holds", 1, L::ENEMY_WEAPON_LAYER,
         {"damage Ally", "knock Ally", "knock nobody"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        GameObject* holder = Soldier("Holder", c.team);
        RayCastWeapon* weapon = Weapon(holder, 1.0f, c.layer);
        EXPECT_EQ(weapon->UsesCompoundColliders(), c.team == WeaponHolder::FRIENDLY_ID);
        Swing(weapon, 0.0f, 117.0f);
        EXPECT_EQ(calls, c.expected);
        scene.Destroy(holder);
        Steps(1);
    }
}

TEST_F(RayCastWeaponTest, TheFirstFrameOnlyRecordsWhereThePointsAre) {
    StandRound();
    RayCastWeapon* weapon = Weapon(Soldier("Holder", WeaponHolder::FRIENDLY_ID), 1.0f, L::FRIENDLY_WEAPON_LAYER);
    weapon->GetTransform().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));   // jumps over the foe's blade and body
    Steps(1);
    EXPECT_EQ(weapon->RaysCastLastFrame(), 0);
    weapon->GetTransform().SetEulerAngles(Vec3(0.0f, 92.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(weapon->RaysCastLastFrame(), 10);
    EXPECT_TRUE(calls.empty());
}

// While its holder would turn every strike away, a weapon casts nothing; it still follows its
// points, so that its first rays after are that frame's swing, not one from where it fell silent.
TEST_F(RayCastWeaponTest, AHolderThatCannotStrikeCastsNothingAndResumesFromThisFrame) {
    StandRound();
    GameObject* holder = Soldier("Holder", WeaponHolder::FRIENDLY_ID);
    RayCastWeapon* weapon = Weapon(holder, 1.0f, L::FRIENDLY_WEAPON_LAYER);
    holder->GetComponent<TestSoldier>()->strikesCount = false;
    Swing(weapon, 0.0f, 117.0f);   // through the foe's blade and body
    EXPECT_EQ(weapon->RaysCastLastFrame(), 0);
    EXPECT_TRUE(calls.empty());

    holder->GetComponent<TestSoldier>()->strikesCount = true;
    weapon->GetTransform().SetEulerAngles(Vec3(0.0f, 119.0f, 0.0f));   // past everything on the ring
    Steps(1);
    EXPECT_EQ(weapon->RaysCastLastFrame(), 10);
    EXPECT_TRUE(calls.empty());
}

// A swing that nothing of the other side comes near is answered by one look at the world, not a
// query a ray; the same swing beside the foe casts every ray and strikes.
TEST_F(RayCastWeaponTest, ASwingFarFromTheOtherSideCastsNoRayYetCountsThem) {
    GameObject* ally = Soldier("Ally", WeaponHolder::FRIENDLY_ID);
    Target("AllyBody", TagsAndLayers::Tags::SOLDIER_BODY_TAG, L::FRIENDLY_SOLDIER_BODY, 40.0f, ally);
    GameObject* foe = Soldier("Foe", 1);
    GameObject* foeBody = Target("FoeBody", TagsAndLayers::Tags::SOLDIER_BODY_TAG, L::ENEMY_SOLDIER_BODY, 40.0f, foe);
    foeBody->GetTransform().SetPosition(Vec3(0.0f, HAND_HEIGHT, 20.0f));
    RayCastWeapon* weapon = Weapon(Soldier("Holder", WeaponHolder::FRIENDLY_ID), 1.0f, L::FRIENDLY_WEAPON_LAYER);
    Steps(1);

    const uint64_t before = Physics::RaycastCount();
    Swing(weapon, 0.0f, 81.0f);   // through the ally's body: not a target
    EXPECT_EQ(Physics::RaycastCount(), before);
    EXPECT_EQ(weapon->RaysCastLastFrame(), 10);
    EXPECT_TRUE(calls.empty());

    foeBody->GetTransform().SetPosition(OnRing(130.0f));
    Swing(weapon, 90.0f, 135.0f);
    EXPECT_GT(Physics::RaycastCount(), before);
    EXPECT_EQ(weapon->RaysCastLastFrame(), 10);
    EXPECT_EQ(calls, Calls{"damage Foe"});
}

// Once the whole swing finds a foe near, each box of a drawn weapon is asked about on its own:
// the hilt, which turns nowhere near him, casts nothing, and the blade still strikes.
TEST_F(RayCastWeaponTest, OnlyTheBoxesThatSwingNearAFoeCastTheirRays) {
    GameObject* foe = Soldier("Foe", 1);
    Target("FoeBody", TagsAndLayers::Tags::SOLDIER_BODY_TAG, L::ENEMY_SOLDIER_BODY, 60.0f, foe);
    RayCastWeapon* weapon = Weapon(Soldier("Holder", WeaponHolder::FRIENDLY_ID), 0.6f, L::FRIENDLY_WEAPON_LAYER, true);
    ASSERT_EQ(weapon->RaycastPointOffsets().size(), 2u);
    const size_t hiltRays = weapon->RaycastPointOffsets()[0].childOffsets->size();
    const size_t bladeRays = weapon->RaycastPointOffsets()[1].childOffsets->size();
    ASSERT_EQ(hiltRays, 3u);
    ASSERT_EQ(bladeRays, 6u);
    for (float yaw = 0.0f; yaw <= 117.0f; yaw += 9.0f) {
        SCOPED_TRACE(yaw);
        const uint64_t before = Physics::RaycastCount();
        weapon->GetTransform().SetEulerAngles(Vec3(0.0f, yaw, 0.0f));
        Steps(1);
        const uint64_t cast = Physics::RaycastCount() - before;
        EXPECT_TRUE(cast == 0 || cast == bladeRays) << cast << " rays";
    }
    EXPECT_EQ(calls, Calls{"damage Foe"});
}

TEST_F(RayCastWeaponTest, ABoxIsSampledEveryTenthFromItsEnd) {
    struct Case { const char* what; float length; size_t points; };
    const Case cases[] = {
        {"shorter than the spacing: no points", 0.05f, 0},
        {"0.35: at 0, 0.1 and 0.2 back from the end", 0.35f, 3},
        {"a whole unit", 1.0f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* holder = Soldier("Holder", WeaponHolder::FRIENDLY_ID);
        RayCastWeapon* weapon = Weapon(holder, c.length, L::FRIENDLY_WEAPON_LAYER);
        ASSERT_EQ(weapon->RaycastPointOffsets().size(), 1u);
        const RayCastWeapon::PointsAndOffsets& entry = weapon->RaycastPointOffsets()[0];
        ASSERT_TRUE(entry.childOffsets.has_value());
        ASSERT_EQ(entry.childOffsets->size(), c.points);
        const float end = 0.3f + c.length;
        EXPECT_NEAR(entry.parentOffset.z, end, 1e-5f);
        for (size_t j = 0; j < c.points; ++j) EXPECT_NEAR((*entry.childOffsets)[j].z, end - 0.1f * j, 1e-5f);

        Swing(weapon, 0.0f, 45.0f);
        EXPECT_EQ(weapon->RaysCastLastFrame(), static_cast<int>(c.points));
        scene.Destroy(holder);
        Steps(1);
    }
}

TEST_F(RayCastWeaponTest, ASingleColliderShorterThanTwoTenthsCastsNothing) {
    StandRound();
    struct Case { const char* what; float length; int rays; Calls expected; };
    const Case cases[] = {
        {"0.15: fewer than two sample positions", 0.15f, 0, {}},
        {"0.25: two positions, one ray", 0.25f, 1, {"damage Ally", "knock Ally", "knock nobody"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        GameObject* holder = Soldier("Holder", 1);
        RayCastWeapon* weapon = Weapon(holder, c.length, L::ENEMY_WEAPON_LAYER);
        // Single-collider sampling runs down the holder's up from the blade's centre, whatever its
        // length: put the centre on the ring.
        weapon->GetTransform().Find("Compound Collider_1")->SetLocalPosition(Vec3(0.0f, 0.0f, RADIUS));
        Swing(weapon, 0.0f, 117.0f);
        EXPECT_EQ(weapon->RaycastPointOffsets().size(), static_cast<size_t>(c.rays));
        EXPECT_EQ(weapon->RaysCastLastFrame(), c.rays);
        EXPECT_EQ(calls, c.expected);
        scene.Destroy(holder);
        Steps(1);
    }
}

TEST_F(RayCastWeaponTest, AWeaponCarriedWithoutTurningStrikesNothing) {
    GameObject* foe = Soldier("Foe", 1);
    Target("FoeBody", TagsAndLayers::Tags::SOLDIER_BODY_TAG, L::ENEMY_SOLDIER_BODY, 0.0f, foe)
        ->GetTransform()
        .SetPosition(Vec3(0.0f, HAND_HEIGHT, 3.0f));
    GameObject* holder = Soldier("Holder", WeaponHolder::FRIENDLY_ID);
    RayCastWeapon* weapon = Weapon(holder, 1.0f, L::FRIENDLY_WEAPON_LAYER);
    for (int i = 0; i <= 20; ++i) {   // the blade walks right through the foe's body
        holder->GetTransform().SetPosition(Vec3(0.0f, 0.0f, 0.2f * i));
        Steps(1);
        EXPECT_EQ(weapon->RaysCastLastFrame(), 0) << "no ray is cast for rounding noise";
    }
    EXPECT_TRUE(calls.empty());

    weapon->GetTransform().SetEulerAngles(Vec3(0.0f, 5.0f, 0.0f));   // the same place, turning
    holder->GetTransform().SetPosition(Vec3(0.0f, 0.0f, 2.0f));
    Steps(1);
    weapon->GetTransform().SetEulerAngles(Vec3(0.0f, -5.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(calls, (Calls{"damage Foe"}));
}
