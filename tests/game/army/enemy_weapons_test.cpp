// The four enemy weapons as a weapon's rays and a clash test meet them: one collider over the
// striking length along the weapon's up axis, tagged "Weapon" on "EnemyWeapon", struck by a ray on
// that layer and by no ray on the friendly layers.
#include <gtest/gtest.h>

#include "content/army/enemy_weapons.h"
#include "game/flow/tags_and_layers.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using Weapons = LevelScriptable::Weapons;

class EnemyWeaponTest : public PhysicsTest {
protected:
    EnemyWeaponTest() { TagsAndLayers::Register(); }
};

TEST_F(EnemyWeaponTest, EachWeaponIsStruckAlongItsLengthOnTheEnemyWeaponLayerOnly) {
    const uint32_t enemyWeapons = Layers::GetMask({TagsAndLayers::Layers::ENEMY_WEAPON_LAYER});
    const uint32_t friendly = Layers::GetMask({TagsAndLayers::Layers::FRIENDLY_WEAPON_LAYER,
                                               TagsAndLayers::Layers::FRIENDLY_SOLDIER_BODY});
    for (int kind = 0; kind < LevelScriptable::WEAPON_COUNT; ++kind) {
        const Weapons weapon = static_cast<Weapons>(kind);
        SCOPED_TRACE(WeaponName(weapon));
        // Held as a soldier holds it: the hand turns the weapon's up axis towards the soldier's front.
        GameObject* hand = scene.CreateGameObject("Hand");
        hand->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        hand->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        GameObject* root = BuildEnemyWeapon(scene, hand->GetTransform(), weapon);
        Steps(1);

        const std::vector<Collider*> colliders = root->GetComponentsInChildren<Collider>();
        ASSERT_EQ(colliders.size(), 1u) << "the rays sample the first collider; it must be the striking one";
        const EnemyWeaponShape& shape = ShapeOf(weapon);
        const Bounds bounds = colliders[0]->WorldBounds();
        EXPECT_NEAR(bounds.Size().z, shape.length - shape.strikeStart, 0.05f) << "held forward, its length lies along z";
        EXPECT_NEAR(glm::dot(colliders[0]->Up(), root->GetTransform().Up()), 1.0f, 1e-4f);

        for (float along : {shape.strikeStart + 0.05f, shape.length - 0.05f}) {
            RaycastHit hit;
            const Vec3 from(-2.0f, 1.0f, along);
            ASSERT_TRUE(Physics::Raycast(from, {1, 0, 0}, hit, 4.0f, enemyWeapons)) << "at " << along;
            EXPECT_TRUE(hit.GetGameObject().CompareTag(TagsAndLayers::Tags::WEAPON_TAG));
            EXPECT_FALSE(Physics::Raycast(from, {1, 0, 0}, 4.0f, friendly)) << "friendly rays pass through it";
        }
        Destroy(hand);
        Steps(1);
    }
}

}  // namespace
