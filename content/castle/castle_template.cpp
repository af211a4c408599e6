/*
 * Builds the castle piece by piece under one root: each brick, merlon, tower block and roof gets
 * its own collider and rigid body, and nothing joins them, so only contact and weight hold the
 * stack up. BuildCastle lays the wall and towers first, then puts that whole tree on the brick
 * layer, then adds the boss as a sibling and hands its ragdoll to the controller. Positions are
 * local to the root, with the front faces of wall and towers at z = 0.
 */
#include "content/castle/castle_template.h"

#include <string>

#include "content/army/palette.h"
#include "content/army/ragdoll_figure.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/scene/scene.h"
#include "engine/scene/tags_layers.h"
#include "game/army/ragdoll.h"
#include "game/flow/tags_and_layers.h"
#include "game/levels/castle_controller.h"

namespace {

using L = CastleLayout;

constexpr float BRICK_MASS = 5.0f;
constexpr float BLOCK_MASS = 50.0f;
constexpr float ROOF_MASS = 20.0f;
constexpr PhysicsMaterial MASONRY{0.1f, 0.0f};   // slippery: a shoved brick slides out from under its column
constexpr float STACK_GAP = 0.002f;   // a hair between rows, so no piece starts inside another
constexpr float TOWER_BLOCK = 0.9f;
constexpr float TOWER_X = 4.75f;
constexpr int TOWER_BLOCKS = 4;

struct Look {
    MaterialPtr light = Material::Make(Palette::BRICK_LIGHT, true, "Brick");
    MaterialPtr dark = Material::Make(Palette::BRICK_DARK, true, "BrickDark");
    MaterialPtr roof = Material::Make(Palette::ROOF, true, "Roof");
    MeshPtr brick = MeshShapes::Box({L::BRICK_WIDTH, L::BRICK_HEIGHT, L::BRICK_DEPTH});
    MeshPtr merlon = MeshShapes::Box({L::BRICK_HEIGHT, L::BRICK_HEIGHT, L::BRICK_DEPTH});
    MeshPtr block = MeshShapes::Box(Vec3(TOWER_BLOCK));
};

// Made on the first call and kept, so all castles share the same meshes and materials.
const Look& Looks() {
    static const Look s_look;
    return s_look;
}

GameObject* Piece(Scene& scene, Transform& castle, const std::string& name, const MeshPtr& mesh, const MaterialPtr& material,
                  const Vec3& size, const Vec3& position, float mass) {
    GameObject* piece = scene.CreateGameObject(name, &castle);
    piece->GetTransform().SetLocalPosition(position);
    piece->AddComponent<MeshFilter>(mesh);
    piece->AddComponent<MeshRenderer>(material);
    piece->AddComponent<BoxCollider>(size)->SetMaterial(MASONRY);
    piece->AddComponent<RigidBody>()->SetMass(mass);
    return piece;
}

void Wall(Scene& scene, Transform& castle) {
    const Look& look = Looks();
    const Vec3 size(L::BRICK_WIDTH, L::BRICK_HEIGHT, L::BRICK_DEPTH);
    const float z = L::BRICK_DEPTH * 0.5f;
    for (int row = 0; row < L::WALL_ROWS; ++row) {
        // Each row adds one more gap: row 5 is centred at 0.55 * 5.5 + 0.002 * 5 = 3.035. The x
        // below does not depend on the row, so the joints line up and the bricks form separate
        // columns.
        const float y = L::BRICK_HEIGHT * (static_cast<float>(row) + 0.5f) + STACK_GAP * static_cast<float>(row);
        for (int i = 0; i < L::WALL_COLUMNS; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) * L::BRICK_WIDTH - L::WALL_WIDTH * 0.5f;
            const MaterialPtr& colour = (row + i) % 3 == 0 ? look.dark : look.light;
            Piece(scene, castle, "Brick", look.brick, colour, size, {x, y, z}, BRICK_MASS);
        }
    }
    const float top = L::WALL_HEIGHT + STACK_GAP * L::WALL_ROWS + L::BRICK_HEIGHT * 0.5f;
    // These are the centres of columns 0, 3, 10 and 13, so each merlon rests on one column and the
    // middle stays open for the boss.
    for (float x : {-3.9f, -2.1f, 2.1f, 3.9f}) {
        Piece(scene, castle, "Merlon", look.merlon, look.dark, {L::BRICK_HEIGHT, L::BRICK_HEIGHT, L::BRICK_DEPTH},
              {x, top, z}, BRICK_MASS * 0.5f);
    }
}

// A cone of stacked discs over a box that sits on the tower's top block.
void Roof(Scene& scene, Transform& castle, float x, float y) {
    const Look& look = Looks();
    GameObject* roof = scene.CreateGameObject("Roof", &castle);
    roof->GetTransform().SetLocalPosition({x, y, TOWER_BLOCK * 0.5f});
    roof->AddComponent<BoxCollider>(Vec3(1.1f, 0.9f, 1.1f));
    roof->AddComponent<RigidBody>()->SetMass(ROOF_MASS);
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) / 4.0f;
        GameObject* disc = scene.CreateGameObject("RoofTier", &roof->GetTransform());
        // Tiers 0.23 tall step up by 0.225, so they overlap by 0.005; their radii shrink 0.8,
        // 0.62, 0.44, 0.26. They have no collider or body of their own and move with the roof.
        disc->GetTransform().SetLocalPosition({0.0f, -0.34f + 0.225f * static_cast<float>(i), 0.0f});
        disc->AddComponent<MeshFilter>(MeshShapes::Cylinder(0.72f * (1.0f - t) + 0.08f, 0.23f, 16));
        disc->AddComponent<MeshRenderer>(look.roof);
    }
}

void Towers(Scene& scene, Transform& castle) {
    const Look& look = Looks();
    for (float x : {-TOWER_X, TOWER_X}) {
        for (int i = 0; i < TOWER_BLOCKS; ++i) {
            const float y = TOWER_BLOCK * (static_cast<float>(i) + 0.5f) + STACK_GAP * static_cast<float>(i);
            Piece(scene, castle, "TowerBlock", look.block, i % 2 ? look.dark : look.light, Vec3(TOWER_BLOCK),
                  {x, y, TOWER_BLOCK * 0.5f}, BLOCK_MASS);
        }
        // 0.45 is half the height of the roof's box, so its underside is one gap above the top
        // block: 3.608 against 3.606.
        Roof(scene, castle, x, TOWER_BLOCK * TOWER_BLOCKS + STACK_GAP * TOWER_BLOCKS + 0.45f);
    }
}

}  // namespace

GameObject* BuildCastle(Scene& scene, Transform* parent, const Vec3& localPosition) {
    GameObject* castle = scene.CreateGameObject("Castle", parent);
    castle->GetTransform().SetLocalPosition(localPosition);
    Wall(scene, castle->GetTransform());
    Towers(scene, castle->GetTransform());
    // Has to follow Wall and Towers, since it reaches only the children that exist by then.
    castle->SetLayerRecursively(Layers::NameToLayer(TagsAndLayers::Layers::CASTLE_BRICKS_LAYER));

    // The boss is not one of the castle's pieces: its own gestures must not count as bricks moved.
    GameObject* boss = BuildBossRagdoll(scene, parent);
    boss->GetTransform().SetLocalPosition(localPosition + Vec3{0.0f, L::WALL_HEIGHT + STACK_GAP * L::WALL_ROWS + 0.03f, L::BRICK_DEPTH * 0.5f});
    boss->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});   // facing the army
    castle->AddComponent<CastleController>(boss->GetComponent<Ragdoll>());
    return castle;
}
