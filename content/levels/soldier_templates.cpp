/*
 * Builds soldiers and the ragdoll from the same segmented figure, with the root object at the feet
 * carrying the physics parts. Body gives both living kinds their collider, kinematic body,
 * navigation parts and shadow, and returns the figure so that each builder can reach the hand: the
 * friendly's is passed to its component, the enemy's gets the weapons hung on it. Each builder
 * returns a root with its component already wired, while the ring and weapons start hidden.
 */
#include "content/levels/soldier_templates.h"

#include "content/levels/content_parts.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/material.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/segmented_figure.h"
#include "engine/scene/scene.h"
#include "engine/scene/tags_layers.h"
#include "game/army/enemy_soldier.h"
#include "game/army/friendly_soldier.h"
#include "game/army/ragdoll.h"
#include "game/flow/tags_and_layers.h"

using ContentParts::Paint;
using ContentParts::Solid;

namespace {

const FigureStyle FRIENDLY_STYLE{Colors::Hex("#3D7BFF"), Colors::Hex("#FFFFFF")};
const FigureStyle ENEMY_STYLE{Colors::Hex("#FF4D4D"), Colors::Hex("#3A2A2A")};
constexpr float HEIGHT = SegmentedFigure::FIGURE_HEIGHT;

// The parts every soldier shares; returns the figure so the kinds can reach its hand.
SegmentedFigure Body(GameObject& root, const FigureStyle& style, std::string_view bodyLayer) {
    const SegmentedFigure figure = BuildSegmentedFigure(root, style);
    root.SetTag(TagsAndLayers::Tags::SOLDIER_BODY_TAG);
    // A negative index from the lookup becomes layer 0. Only the root is tagged and layered here,
    // which is where the collider sits.
    root.SetLayer(std::max(Layers::NameToLayer(bodyLayer), 0));
    auto* body = root.AddComponent<RigidBody>();
    body->SetKinematic(true);
    body->SetMass(60.0f);
    // The box is centred half a figure up, so it stands on the root's origin; its width is the
    // same diameter the agent and the obstacle use.
    root.AddComponent<BoxCollider>(Vec3(2.0f * SoldierTemplates::BODY_RADIUS, HEIGHT, 0.4f), Vec3(0.0f, HEIGHT * 0.5f, 0.0f));
    auto* agent = root.AddComponent<NavAgent>();
    agent->SetRadius(SoldierTemplates::BODY_RADIUS);
    agent->SetHeight(HEIGHT);
    // The agent starts off while the obstacle is left as created, so whatever makes the soldier
    // walk has to enable the agent.
    agent->SetEnabled(false);
    auto* obstacle = root.AddComponent<NavObstacle>();
    obstacle->SetRadius(SoldierTemplates::BODY_RADIUS);
    obstacle->SetHeight(HEIGHT);
    root.AddComponent<BlobShadow>(0.45f);
    return figure;
}

GameObject* EnemyWeapon(Scene& scene, Transform* hand, LevelScriptable::Weapons kind) {
    static const MeshPtr s_longBlade = MeshShapes::Box({0.06f, 1.3f, 0.14f});
    static const MeshPtr s_shortBlade = MeshShapes::Box({0.06f, 0.75f, 0.12f});
    static const MeshPtr s_handle = MeshShapes::Cylinder(0.03f, 0.8f, 6);
    static const MeshPtr s_maceHead = MeshShapes::Sphere(0.16f, 8);
    static const MeshPtr s_shaft = MeshShapes::Cylinder(0.025f, 1.7f, 6);
    static const MeshPtr s_tip = MeshShapes::Box({0.05f, 0.25f, 0.1f});
    const MaterialPtr steel = Paint("#C8D0DA");
    const MaterialPtr wood = Paint("#8A5A34");
    GameObject* weapon = scene.CreateGameObject(WeaponName(kind), hand);
    Transform* w = &weapon->GetTransform();
    // Parts extend along the hand's -y from the grip at 0. The spear's shaft runs from 0.25 behind
    // the grip to -1.45, and its tip from -1.425 to -1.675, so the two overlap by 0.025.
    switch (kind) {
        case LevelScriptable::Weapons::LONG_SWORD: Solid(scene, "Blade", s_longBlade, steel, {0.0f, -0.65f, 0.05f}, w); break;
        case LevelScriptable::Weapons::SHORT_SWORD: Solid(scene, "Blade", s_shortBlade, steel, {0.0f, -0.4f, 0.05f}, w); break;
        case LevelScriptable::Weapons::MACE:
            Solid(scene, "Handle", s_handle, wood, {0.0f, -0.4f, 0.0f}, w);
            Solid(scene, "Head", s_maceHead, steel, {0.0f, -0.85f, 0.0f}, w);
            break;
        case LevelScriptable::Weapons::SPEAR:
            Solid(scene, "Shaft", s_shaft, wood, {0.0f, -0.6f, 0.0f}, w);
            Solid(scene, "Tip", s_tip, steel, {0.0f, -1.55f, 0.0f}, w);
            break;
    }
    weapon->SetActive(false);
    return weapon;
}

}  // namespace

namespace SoldierTemplates {

GameObject* BuildFriendly(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("FriendlySoldier", parent);
    const SegmentedFigure figure = Body(*root, FRIENDLY_STYLE, TagsAndLayers::Layers::FRIENDLY_SOLDIER_BODY);
    static const MeshPtr s_ring = MeshShapes::Cylinder(0.45f, 0.02f, 20);
    static const MaterialPtr s_ringPaint = Material::Make(Colors::Hex("#FFC83D"), false, "SelectionRing");
    // The disc is 0.02 thick and centred at 0.02, so its underside is 0.01 above the root's
    // origin.
    GameObject* ring = Solid(scene, "SelectionRing", s_ring, s_ringPaint, {0.0f, 0.02f, 0.0f}, &root->GetTransform());
    ring->SetActive(false);
    auto* soldier = root->AddComponent<FriendlySoldier>();
    soldier->SetHandTransform(figure.hand);
    soldier->SetSelectionRing(ring);
    return root;
}

GameObject* BuildEnemy(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("EnemySoldier", parent);
    const SegmentedFigure figure = Body(*root, ENEMY_STYLE, TagsAndLayers::Layers::ENEMY_SOLDIER_BODY);
    auto* soldier = root->AddComponent<EnemySoldier>();
    for (int i = 0; i < LevelScriptable::WEAPON_COUNT; ++i) {
        // Relies on the weapon kinds being numbered from 0 without gaps up to WEAPON_COUNT.
        const auto kind = static_cast<LevelScriptable::Weapons>(i);
        soldier->SetWeaponObject(kind, EnemyWeapon(scene, figure.hand, kind));
    }
    return root;
}

GameObject* BuildRagdoll(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("Ragdoll", parent);
    BuildSegmentedFigure(*root, FigureStyle{Colors::Hex("#9AA5B1"), Colors::Hex("#3A2A2A")});
    // Unlike in Body, the body is not made kinematic here, so physics can move it. It is the one
    // rigid body this builder adds, with a single box for the whole figure.
    auto* hips = root->AddComponent<RigidBody>();
    hips->SetMass(60.0f);
    root->AddComponent<BoxCollider>(Vec3(0.5f, HEIGHT, 0.4f), Vec3(0.0f, HEIGHT * 0.5f, 0.0f));
    root->AddComponent<Ragdoll>()->SetHips(hips);
    return root;
}

}  // namespace SoldierTemplates
