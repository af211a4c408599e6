/*
 * Puts together the arms an enemy can hold from simple meshes, all in local space with the grip at
 * the weapon root's origin and the weapon rising along +y. BuildEnemyWeapon creates the root under
 * the hand, lets Sword, Mace or Spear hang their visible pieces on it through Piece, then adds one
 * box for striking. That box is sized from the ShapeOf table and not from the meshes, so a change
 * to a weapon's proportions has to be made in both places. BuildEnemyWeapons does this for each
 * kind and hands the set back switched off.
 */
#include "content/army/enemy_weapons.h"

#include <cmath>

#include "content/army/palette.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/scene/scene.h"
#include "engine/scene/tags_layers.h"
#include "game/flow/tags_and_layers.h"

namespace {

using Weapons = LevelScriptable::Weapons;

struct Materials {
    MaterialPtr steel = Material::Make(Palette::STEEL, true, "Steel");
    MaterialPtr darkSteel = Material::Make(Palette::DARK_STEEL, true, "DarkSteel");
    MaterialPtr wood = Material::Make(Palette::WOOD, true, "Wood");
    MaterialPtr gold = Material::Make(Palette::GOLD, true, "Gold");
    MaterialPtr grip = Material::Make(Palette::ENEMY_TRIM, true, "Grip");
};

// Built on the first call and kept from then on, so all weapons share these five materials instead
// of making their own.
const Materials& Mats() {
    static const Materials s_materials;
    return s_materials;
}

// Position and angles are local to the parent, the weapon root, so the pieces follow the hand that
// holds it.
void Piece(Scene& scene, Transform& parent, const char* name, const MeshPtr& mesh, const MaterialPtr& material,
           const Vec3& position, const Vec3& euler = Vec3(0.0f)) {
    GameObject* object = scene.CreateGameObject(name, &parent);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalEulerAngles(euler);
    object->AddComponent<MeshFilter>(mesh);
    object->AddComponent<MeshRenderer>(material);
}

// Stacks upwards from the grip, which is centred on the origin: the guard is centred at 0.14 and
// 0.06 thick, so it ends at 0.17, where the blade begins. A long sword's 1.55 blade therefore runs
// from 0.17 to 1.72.
void Sword(Scene& scene, Transform& root, float bladeLength, float bladeWidth) {
    const Materials& m = Mats();
    Piece(scene, root, "Grip", MeshShapes::Cylinder(0.035f, 0.24f, 8), m.grip, {0.0f, 0.0f, 0.0f});
    Piece(scene, root, "Pommel", MeshShapes::Sphere(0.055f, 8), m.gold, {0.0f, -0.14f, 0.0f});
    Piece(scene, root, "Guard", MeshShapes::Box({bladeWidth * 2.6f, 0.06f, 0.08f}), m.gold, {0.0f, 0.14f, 0.0f});
    Piece(scene, root, "Blade", MeshShapes::Box({bladeWidth, bladeLength, 0.035f}), m.steel,
          {0.0f, 0.17f + bladeLength * 0.5f, 0.0f});
    // Slightly thicker than the blade, 0.04 against 0.035, so the dark strip stands out on both
    // faces instead of being hidden inside the steel.
    Piece(scene, root, "Fuller", MeshShapes::Box({bladeWidth * 0.25f, bladeLength * 0.8f, 0.04f}), m.darkSteel,
          {0.0f, 0.17f + bladeLength * 0.45f, 0.0f});
    // A tip: the blade's end turned 45 degrees, a diamond that points the sword.
    const float half = bladeWidth * 0.5f * std::sqrt(2.0f);
    // A square of this side measures exactly bladeWidth from corner to corner: 0.13 gives a side
    // of about 0.092. Centred on the blade's end, its side corners meet the blade's edges and half
    // of it sticks out.
    Piece(scene, root, "Tip", MeshShapes::Box({half, half, 0.035f}), m.steel, {0.0f, 0.17f + bladeLength, 0.0f}, {0, 0, 45});
}

void Mace(Scene& scene, Transform& root) {
    const Materials& m = Mats();
    Piece(scene, root, "Handle", MeshShapes::Cylinder(0.04f, 1.15f, 8), m.wood, {0.0f, 0.42f, 0.0f});
    Piece(scene, root, "Grip", MeshShapes::Cylinder(0.048f, 0.26f, 8), m.grip, {0.0f, 0.0f, 0.0f});
    Piece(scene, root, "Head", MeshShapes::Sphere(0.19f, 12), m.darkSteel, {0.0f, 1.1f, 0.0f});
    // Directions out from the head's centre. None points down, where the handle enters.
    const Vec3 spikes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0.7f, 0.7f, 0}, {-0.7f, 0.7f, 0}};
    for (const Vec3& out : spikes) {
        const Vec3 dir = glm::normalize(out);
        // LookRotation needs an up vector that is not parallel to the direction. The top spike
        // points along y, so it takes z as up; the slanted ones have y near 0.71 after normalizing
        // and keep y.
        const Quat turn = Rotation::LookRotation(dir, std::abs(dir.y) > 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
        Piece(scene, root, "Spike", MeshShapes::Box({0.06f, 0.06f, 0.14f}), m.steel, Vec3(0.0f, 1.1f, 0.0f) + dir * 0.2f,
              Rotation::EulerAngles(turn));
    }
}

// Shifts the shaft so that 0.5 of it lies below the hand: a length of 2.5 runs from -0.5 to 2.0.
// The binding, head and point are placed from the same length, so they move with the shaft's end.
void Spear(Scene& scene, Transform& root, float length) {
    const Materials& m = Mats();
    Piece(scene, root, "Shaft", MeshShapes::Cylinder(0.035f, length, 8), m.wood, {0.0f, length * 0.5f - 0.5f, 0.0f});
    Piece(scene, root, "Binding", MeshShapes::Cylinder(0.05f, 0.1f, 8), m.grip, {0.0f, length - 0.55f, 0.0f});
    Piece(scene, root, "Head", MeshShapes::Box({0.13f, 0.13f, 0.03f}), m.steel, {0.0f, length - 0.4f, 0.0f}, {0, 0, 45});
    Piece(scene, root, "Point", MeshShapes::Box({0.09f, 0.3f, 0.03f}), m.steel, {0.0f, length - 0.3f, 0.0f});
}

const char* NameOf(Weapons weapon) {
    switch (weapon) {
        case Weapons::LONG_SWORD: return "LongSword";
        case Weapons::SHORT_SWORD: return "ShortSword";
        case Weapons::MACE: return "Mace";
        case Weapons::SPEAR: return "Spear";
    }
    return "Weapon";
}

}  // namespace

// The rows are picked by the enum's numeric value, so they must stay in the enum's order, and a
// new kind needs a row here.
const EnemyWeaponShape& ShapeOf(Weapons weapon) {
    static const EnemyWeaponShape s_shapes[] = {
        {1.85f, 0.15f, 0.16f},   // long sword: blade from the guard to the tip
        {1.05f, 0.15f, 0.16f},   // short sword
        {1.3f, 0.3f, 0.42f},     // mace: the handle's upper part and the spiked head
        {2.25f, 0.2f, 0.14f},    // spear: most of the shaft and the point; held near its butt
    };
    return s_shapes[static_cast<int>(weapon)];
}

GameObject* BuildEnemyWeapon(Scene& scene, Transform& hand, Weapons weapon) {
    GameObject* root = scene.CreateGameObject(NameOf(weapon), &hand);
    switch (weapon) {
        case Weapons::LONG_SWORD: Sword(scene, root->GetTransform(), 1.55f, 0.13f); break;
        case Weapons::SHORT_SWORD: Sword(scene, root->GetTransform(), 0.75f, 0.15f); break;
        case Weapons::MACE: Mace(scene, root->GetTransform()); break;
        case Weapons::SPEAR: Spear(scene, root->GetTransform(), 2.5f); break;
    }
    const EnemyWeaponShape& shape = ShapeOf(weapon);
    // The box covers only the part from strikeStart to length. For the long sword that is 1.85 -
    // 0.15 = 1.7, centred at 0.15 + 0.85 = 1.0, which leaves the grip out.
    const float strike = shape.length - shape.strikeStart;
    GameObject* strikeZone = scene.CreateGameObject("StrikeCollider", &root->GetTransform());
    strikeZone->GetTransform().SetLocalPosition({0.0f, shape.strikeStart + strike * 0.5f, 0.0f});
    strikeZone->AddComponent<BoxCollider>(Vec3(shape.width, strike, shape.width));
    strikeZone->SetTag(TagsAndLayers::Tags::WEAPON_TAG);
    // Comes last because it has to reach the pieces and the strike box, which must already be
    // children of the root.
    root->SetLayerRecursively(Layers::NameToLayer(TagsAndLayers::Layers::ENEMY_WEAPON_LAYER));
    return root;
}

std::array<GameObject*, LevelScriptable::WEAPON_COUNT> BuildEnemyWeapons(Scene& scene, Transform& hand) {
    std::array<GameObject*, LevelScriptable::WEAPON_COUNT> weapons{};
    // Relies on the weapon kinds being numbered from 0 without gaps, so that the array index is
    // also the kind.
    for (int i = 0; i < LevelScriptable::WEAPON_COUNT; ++i) {
        weapons[i] = BuildEnemyWeapon(scene, hand, static_cast<Weapons>(i));
        weapons[i]->SetActive(false);
    }
    return weapons;
}
