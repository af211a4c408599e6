/*
 * Builds the four kinds of stage as object trees and registers a builder for each in the data
 * store. Every builder first calls Frame, which creates the root with what all stages share, then
 * hangs its own walkable boxes, obstacles and scenery under the returned transform. Look and
 * navigation are separate: planes and meshes are what is seen, while box colliders paired with
 * navigation sources shape the bake. Positions are local to the stage's origin, and the meshes are
 * function-local statics, made on the first build and shared by later ones.
 */
#include "content/levels/stage_templates.h"

#include "content/castle/castle_template.h"
#include "content/levels/content_parts.h"
#include "content/levels/plant_templates.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_shapes.h"
#include "engine/scene/scene.h"
#include "engine/physics/rigid_body.h"
#include "game/levels/castle_controller.h"
#include "game/levels/data_store.h"
#include "game/levels/level_scriptable.h"
#include "game/levels/stage_controller.h"
#include "game/levels/vegetation_spawner.h"

using ContentParts::Paint;
using ContentParts::Solid;

namespace {

// A stage whose origin lies 30 further on starts its ground at 30 - 5 = 25, exactly where this one
// ends. A depth that differs from the spacing of the stages would leave a gap or an overlap.
constexpr float STAGE_DEPTH = 30.0f;
constexpr float GROUND_START_Z = -5.0f;         // the stage's ground runs from z -5 to 25 around its origin
constexpr float WALKABLE_WIDTH = 14.0f;         // the battle strip (x within 5.5) and a margin
constexpr float VISIBLE_WIDTH = 120.0f;         // wide enough to fill the view to the horizon
constexpr float PATH_WIDTH = 4.5f;
constexpr float MEADOW_DEPTH = 160.0f;          // past the castle, grass to the horizon
// One grass and one road through every stage, so that a level reads as one place: the stages'
// grounds meet without a seam, and the road the army follows runs on from one to the next.
constexpr const char* GRASS = "#8CCB5E";
constexpr const char* SAND = "#E8D39A";
// The maximum has to be even: with 15 points a row would still hold 7, and point 14 would land on
// the same spot as point 7.
constexpr int ROW_LENGTH = LevelScriptable::MAX_SPAWN_POINTS / 2;
constexpr float ROW_SPACING = 1.5f;

// The radius equals SoldierTemplates::BODY_RADIUS but is written out here, so the two have to be
// changed together or the baked gaps no longer fit the bodies. At 0.15 a cell, the radius spans
// two cells.
NavBakeSettings SoldierBake() {
    NavBakeSettings settings;
    settings.agentRadius = 0.3f;
    settings.agentHeight = 1.3f;
    settings.cellSize = 0.15f;
    return settings;
}

struct StageParts {
    GameObject* root;
    Transform* transform;
};

// A walkable box whose top is at height 0, from z0 to z1 and across the given width.
void WalkableGround(Scene& scene, Transform* parent, const char* name, float x0, float x1, float z0, float z1) {
    GameObject* ground = scene.CreateGameObject(name, parent);
    // The box is 1 thick, hence the centre at -0.5. The bridge stage's near bank, x -7 to 7 and z
    // -5 to 8, becomes a 14 by 1 by 13 box centred at (0, -0.5, 1.5).
    ground->GetTransform().SetLocalPosition({(x0 + x1) * 0.5f, -0.5f, (z0 + z1) * 0.5f});
    ground->AddComponent<BoxCollider>(Vec3(x1 - x0, 1.0f, z1 - z0));
    ground->AddComponent<NavMeshSource>(true);
}

// A solid thing nobody walks on or through: the bake leaves a gap around it.
void Obstacle(Scene& scene, Transform* parent, const char* name, const Vec3& centre, const Vec3& size) {
    GameObject* block = scene.CreateGameObject(name, parent);
    block->GetTransform().SetLocalPosition(centre);
    block->AddComponent<BoxCollider>(size);
    block->AddComponent<NavMeshSource>(false);
}

// Lays one vegetation patch on each side, spanning x 6 to 8 (or -8 to -6) and z 0 to 22.
void Verges(Scene& scene, Transform* parent) {
    for (float side : {-1.0f, 1.0f}) {
        GameObject* verge = scene.CreateGameObject("VegetationSpawner", parent);
        // Just outside the strip the soldiers keep to (x within 5.5), where the camera still sees it.
        verge->GetTransform().SetLocalPosition({side * 7.0f, 0.0f, 11.0f});
        auto* patch = verge->AddComponent<BoxCollider>(Vec3(2.0f, 1.0f, 22.0f));
        // The patch only marks out an area for the spawner. As a solid box it would stand on the
        // outer edge of the walkable ground, which reaches x 7.
        patch->SetTrigger(true);
        auto* spawner = verge->AddComponent<VegetationSpawner>();
        spawner->SetVegObjects(PlantTemplates::All());
        spawner->SetBoxCollider(patch);
    }
}

// What every stage has: the controller, the friendly origin, the 14 enemy points, the safe line,
// the grass and the road, the bake and the verges. The caller adds the ground the soldiers walk on.
StageParts Frame(Scene& scene, Transform* parent, const std::string& identifier) {
    GameObject* root = scene.CreateGameObject(identifier, parent);
    Transform* t = &root->GetTransform();
    auto* stage = root->AddComponent<StageController>();

    GameObject* friendly = scene.CreateGameObject("FriendlyOrigin", t);
    friendly->GetTransform().SetLocalPosition({0.0f, 0.0f, StageTemplates::FRIENDLY_LINE_Z});
    // Team 0 is the friendly side and gets a single origin; team 1 gets a group whose children are
    // the separate points.
    stage->SetTeamSpawnPoint(0, friendly);

    GameObject* enemies = scene.CreateGameObject("EnemySpawnGroup", t);
    for (int i = 0; i < LevelScriptable::MAX_SPAWN_POINTS; ++i) {
        GameObject* point = scene.CreateGameObject("Spawn" + std::to_string(i), &enemies->GetTransform());
        // Centres the row on x 0. With seven to a row, column 0 lands at (0 - 3) * 1.5 = -4.5,
        // column 3 at 0 and column 6 at 4.5, all within the battle strip; point 7 starts the back
        // row at -4.5 again.
        const float x = (static_cast<float>(i % ROW_LENGTH) - static_cast<float>(ROW_LENGTH - 1) * 0.5f) * ROW_SPACING;
        point->GetTransform().SetLocalPosition({x, 0.0f, i < ROW_LENGTH ? StageTemplates::FRONT_ROW_Z : StageTemplates::BACK_ROW_Z});
    }
    stage->SetTeamSpawnPoint(1, enemies);

    GameObject* safeLine = scene.CreateGameObject("SafeLine", t);
    safeLine->GetTransform().SetLocalPosition({0.0f, 0.0f, StageTemplates::SAFE_LINE_Z});
    stage->SetSafeLine(safeLine);

    static const MeshPtr s_grass = MeshShapes::Plane({VISIBLE_WIDTH, STAGE_DEPTH});
    Solid(scene, "Grass", s_grass, Paint(GRASS), {0.0f, 0.0f, GROUND_START_Z + STAGE_DEPTH * 0.5f}, t);
    static const MeshPtr s_path = MeshShapes::Plane({PATH_WIDTH, STAGE_DEPTH});
    // The road is lifted by 0.005 so that it does not flicker against the grass in the same plane.
    // Later layers keep to this order: clearing and plaza at 0.008, water at 0.01, the bridge deck
    // above that.
    Solid(scene, "Path", s_path, Paint(SAND), {0.0f, 0.005f, GROUND_START_Z + STAGE_DEPTH * 0.5f}, t);
    // The caller has not yet laid any ground or obstacle at this point, so a bake that ran inside
    // this call would find nothing to walk on.
    root->AddComponent<NavMeshSurface>(identifier, SoldierBake());
    Verges(scene, t);
    return {root, t};
}

constexpr float HALF_WALK = WALKABLE_WIDTH * 0.5f;
constexpr float GROUND_END_Z = GROUND_START_Z + STAGE_DEPTH;

GameObject* BuildBasic(Scene& scene, Transform* parent) {
    const StageParts s = Frame(scene, parent, StageTemplates::BASIC);
    WalkableGround(scene, s.transform, "Ground", -HALF_WALK, HALF_WALK, GROUND_START_Z, GROUND_END_Z);
    static const MeshPtr s_rock = MeshShapes::Sphere(0.6f, 7);
    // Both rocks stay outside the strip: the left block covers x -6.9 to -5.7, the right one 5.8
    // to 7.0.
    for (const Vec3& spot : {Vec3(-6.3f, 0.2f, 7.0f), Vec3(6.4f, 0.2f, 18.0f)}) {
        Solid(scene, "Rock", s_rock, Paint("#9AA5B1"), spot, s.transform);
        Obstacle(scene, s.transform, "RockBlock", spot, Vec3(1.2f));
    }
    return s.root;
}

GameObject* BuildBridge(Scene& scene, Transform* parent) {
    constexpr float RIVER_NEAR = 8.0f;
    constexpr float RIVER_FAR = 10.5f;
    constexpr float BRIDGE_HALF = 2.0f;
    const StageParts s = Frame(scene, parent, StageTemplates::BRIDGE);
    WalkableGround(scene, s.transform, "NearBank", -HALF_WALK, HALF_WALK, GROUND_START_Z, RIVER_NEAR);
    WalkableGround(scene, s.transform, "FarBank", -HALF_WALK, HALF_WALK, RIVER_FAR, GROUND_END_Z);
    // The deck reaches half a unit into each bank, z 7.5 to 11, so that the bake joins the three
    // boxes into one surface. Beside it, z 8 to 10.5 has no walkable box at all, which is what
    // makes the river impassable.
    WalkableGround(scene, s.transform, "BridgeDeck", -BRIDGE_HALF, BRIDGE_HALF, RIVER_NEAR - 0.5f, RIVER_FAR + 0.5f);
    const float riverDepth = RIVER_FAR - RIVER_NEAR;
    static const MeshPtr s_water = MeshShapes::Plane({VISIBLE_WIDTH, 1.0f});
    GameObject* water = Solid(scene, "River", s_water, Paint("#5DADE2"), {0.0f, 0.01f, (RIVER_NEAR + RIVER_FAR) * 0.5f}, s.transform);
    // The mesh is 1 deep, so the scale alone sets the river's depth, here 2.5.
    water->GetTransform().SetLocalScale({1.0f, 1.0f, riverDepth});
    static const MeshPtr s_deck = MeshShapes::Box({2.0f * BRIDGE_HALF, 0.1f, riverDepth + 1.0f});
    Solid(scene, "Deck", s_deck, Paint("#B9905E"), {0.0f, 0.02f, (RIVER_NEAR + RIVER_FAR) * 0.5f}, s.transform);
    static const MeshPtr s_rail = MeshShapes::Box({0.15f, 0.5f, riverDepth + 1.0f});
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 at(side * (BRIDGE_HALF + 0.1f), 0.25f, (RIVER_NEAR + RIVER_FAR) * 0.5f);
        Solid(scene, "Rail", s_rail, Paint("#8A5A34"), at, s.transform);
        // The block has the rail's own size and sits just outside the deck, its inner face at 2.1
        // - 0.075 = 2.025, so it takes no width from the deck itself.
        Obstacle(scene, s.transform, "RailBlock", at, Vec3(0.15f, 0.5f, riverDepth + 1.0f));
    }
    return s.root;
}

GameObject* BuildForest(Scene& scene, Transform* parent) {
    const StageParts s = Frame(scene, parent, StageTemplates::FOREST);
    WalkableGround(scene, s.transform, "Ground", -HALF_WALK, HALF_WALK, GROUND_START_Z, GROUND_END_Z);
    static const MeshPtr s_dirt = MeshShapes::Plane({3.0f, 3.0f});
    // The 3 by 3 plane becomes 7.5 by 4.8, covering z 8.6 to 13.4.
    Solid(scene, "Clearing", s_dirt, Paint("#C9A86B"), {0.0f, 0.008f, 11.0f}, s.transform)->GetTransform().SetLocalScale({2.5f, 1.0f, 1.6f});
    const std::vector<TemplateBuilder> plants = PlantTemplates::All();
    // The picks go by position, so reordering PlantTemplates::All() changes the trees, and it must
    // hold at least three entries. Both references point into the local vector, which has to
    // outlive the loop.
    const TemplateBuilder& roundTree = plants[1];
    const TemplateBuilder& pine = plants[2];
    const Vec3 clumps[] = {{-3.2f, 0.0f, 9.5f}, {3.4f, 0.0f, 10.5f}, {-5.6f, 0.0f, 19.0f}};
    int i = 0;
    for (const Vec3& spot : clumps) {
        // Clumps alternate, starting with the pine: pine, round tree, pine.
        GameObject* tree = scene.Instantiate(i++ % 2 ? roundTree : pine, s.transform);
        tree->GetTransform().SetLocalPosition(spot);
        // Raising the centre by half the block's height of 1.5 stands it on the ground. The first
        // two blocks leave x -2.6 to 2.8 open between them.
        Obstacle(scene, s.transform, "TreeBlock", spot + Vec3(0.0f, 0.75f, 0.0f), Vec3(1.2f, 1.5f, 1.2f));
    }
    return s.root;
}

GameObject* BuildCastleStage(Scene& scene, Transform* parent) {
    const StageParts s = Frame(scene, parent, StageTemplates::CASTLE);
    WalkableGround(scene, s.transform, "Ground", -HALF_WALK, HALF_WALK, GROUND_START_Z, GROUND_END_Z);
    static const MeshPtr s_plaza = MeshShapes::Plane({12.0f, 7.0f});
    Solid(scene, "Plaza", s_plaza, Paint(SAND), {0.0f, 0.008f, StageTemplates::CASTLE_Z}, s.transform);
    static const MeshPtr s_meadow = MeshShapes::Plane({VISIBLE_WIDTH, MEADOW_DEPTH});
    // Starts at z 25, where the stage's own grass ends, in the same colour and at the same height,
    // and runs on to z 185.
    Solid(scene, "Meadow", s_meadow, Paint(GRASS), {0.0f, 0.0f, GROUND_END_Z + MEADOW_DEPTH * 0.5f}, s.transform);
    GameObject* castle = BuildCastle(scene, s.transform, {0.0f, 0.0f, StageTemplates::CASTLE_Z});
    // Frame has already put the StageController on the root, so the lookup finds it; only this
    // stage hands it a castle.
    s.root->GetComponent<StageController>()->SetCastleController(castle->GetComponent<CastleController>());
    return s.root;
}

}  // namespace

namespace StageTemplates {

std::vector<std::string> Identifiers() { return {BASIC, BRIDGE, FOREST, CASTLE}; }

// Has to be kept in step with Identifiers: a name listed there without a branch here would be
// registered with an empty builder.
TemplateBuilder Builder(const std::string& identifier) {
    if (identifier == BASIC) return BuildBasic;
    if (identifier == BRIDGE) return BuildBridge;
    if (identifier == FOREST) return BuildForest;
    if (identifier == CASTLE) return BuildCastleStage;
    return {};
}

void RegisterAll(DataStore& store) {
    for (const std::string& identifier : Identifiers()) store.AddStage(identifier, Builder(identifier));
}

}  // namespace StageTemplates
