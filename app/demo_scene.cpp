/*
 * Builds a fixed battlefield in the scene it is given: camera and ground first, then two facing
 * lines of five figures, the castle and the plants. Nothing is random, so each build gives the
 * same layout. Solid is the shared step that turns a mesh, a material and a place into an object,
 * while Figure puts a body, a shadow, an animation and a weapon together. Meshes and materials are
 * held by shared pointers and reused between objects instead of being made again for each one.
 */
#include "app/demo_scene.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/segmented_figure.h"
#include "engine/scene/scene.h"

namespace {

// A relaxed ready stance: legs and arms swing a little, the weapon arm raised. Each figure plays
// it from its own start, so the line does not move in step.
AnimationClipPtr ReadyClip() {
    // Built on the first call and then shared by every figure, so what differs between figures has
    // to be given to Play, not to the clip.
    static const AnimationClipPtr s_clip = [] {
        auto clip = std::make_shared<AnimationClip>("IdleReady", 1.6f, true);
        // Each track ends at 1.6 s on the value it had at 0, so the loop closes without a jump.
        // Change the first and last keys together.
        clip->AddLinearTrack("Body/RightArm", AnimProperty::LocalRotation, {{0.0f, {-35, 0, 0, 0}}, {0.8f, {-85, 0, 0, 0}}, {1.6f, {-35, 0, 0, 0}}});
        clip->AddLinearTrack("Body/LeftArm", AnimProperty::LocalRotation, {{0.0f, {10, 0, 0, 0}}, {0.8f, {-10, 0, 0, 0}}, {1.6f, {10, 0, 0, 0}}});
        clip->AddLinearTrack("LeftLeg", AnimProperty::LocalRotation, {{0.0f, {12, 0, 0, 0}}, {0.8f, {-12, 0, 0, 0}}, {1.6f, {12, 0, 0, 0}}});
        clip->AddLinearTrack("RightLeg", AnimProperty::LocalRotation, {{0.0f, {-12, 0, 0, 0}}, {0.8f, {12, 0, 0, 0}}, {1.6f, {-12, 0, 0, 0}}});
        return AnimationClipPtr(clip);
    }();
    return s_clip;
}

// The position is local to the parent; with no parent it is the place in the world.
GameObject* Solid(Scene& scene, const char* name, const MeshPtr& mesh, const MaterialPtr& material, const Vec3& position,
                  Transform* parent = nullptr) {
    GameObject* object = scene.CreateGameObject(name, parent);
    object->GetTransform().SetLocalPosition(position);
    object->AddComponent<MeshFilter>(mesh);
    object->AddComponent<MeshRenderer>(material);
    return object;
}

// A drawn weapon as the pencil would leave it: an ink stroke held at its lowest point.
void InkWeapon(Scene& scene, Transform& hand, float wobble) {
    GameObject* stroke = scene.CreateGameObject("DrawnWeapon", &hand);
    auto* line = stroke->AddComponent<LineRenderer>();
    // Points are read relative to the hand, so the stroke follows the swinging arm.
    line->SetUseWorldSpace(false);
    line->SetStartWidth(0.1f);
    line->SetSharedMaterial(Material::Make(Colors::Hex("#1E1E2A"), false, "Ink"));
    std::vector<Vec3> points;
    for (int i = 0; i <= 12; ++i) {
        // s runs from 0 to 1 over 13 points. The sideways sway is multiplied by s, so the stroke
        // starts at x = 0 by the hand whatever the wobble, and may reach 0.25 to either side at
        // the tip, where y is -1.6.
        const float s = static_cast<float>(i) / 12.0f;
        points.push_back({0.25f * std::sin(s * 5.0f + wobble) * s, -0.1f - 1.5f * s, 0.2f * s});
    }
    line->SetPositions(points);
}

// The phase does two jobs: it sets where the figure starts in the clip, and for a friendly one it
// also bends the ink stroke, so no two strokes in the line have the same shape.
void Figure(Scene& scene, const Vec3& position, float yaw, const FigureStyle& style, bool friendly, float phase) {
    GameObject* root = scene.CreateGameObject(friendly ? "Friendly" : "Enemy");
    root->GetTransform().SetPosition(position);
    root->GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    const SegmentedFigure figure = BuildSegmentedFigure(*root, style);
    root->AddComponent<BlobShadow>(0.45f);
    auto* animator = root->AddComponent<Animator>();
    animator->AddState("IdleReady", ReadyClip());
    animator->Play("IdleReady", 0, phase);
    if (friendly) {
        InkWeapon(scene, *figure.hand, phase);
    } else {
        // Made when the first enemy is built and reused by the others.
        static const MeshPtr s_blade = MeshShapes::Box({0.06f, 1.1f, 0.14f});
        static const MaterialPtr s_steel = Material::Make(Colors::Hex("#C8D0DA"), true, "Steel");
        Solid(scene, "Sword", s_blade, s_steel, {0.0f, -0.55f, 0.05f}, figure.hand);
    }
}

void Castle(Scene& scene, const Vec3& origin) {
    const MeshPtr brick = MeshShapes::Box({0.95f, 0.48f, 0.95f});
    const MaterialPtr light = Material::Make(Colors::Hex("#C9B79C"), true, "Brick");
    const MaterialPtr dark = Material::Make(Colors::Hex("#A89378"), true, "BrickDark");
    GameObject* castle = scene.CreateGameObject("Castle");
    castle->GetTransform().SetPosition(origin);
    for (int row = 0; row < 6; ++row) {
        for (int col = -3; col <= 3; ++col) {
            // Odd rows shift by half a brick, so the upright joints do not line up. The pitch of 1
            // by 0.5 is slightly more than the brick's 0.95 by 0.48, which leaves thin gaps.
            const Vec3 p(static_cast<float>(col) + (row % 2 ? 0.5f : 0.0f), 0.25f + 0.5f * static_cast<float>(row), 0.0f);
            // A negative odd sum leaves -1, which still counts as true: row 0, column -3 is light
            // and column -2 is dark.
            Solid(scene, "Brick", brick, (row + col) % 2 ? light : dark, p, &castle->GetTransform());
        }
    }
    const MeshPtr tower = MeshShapes::Cylinder(0.8f, 4.0f, 18);
    const MeshPtr roof = MeshShapes::Cylinder(1.0f, 0.4f, 18);
    const MaterialPtr red = Material::Make(Colors::Hex("#D9534F"), true, "Roof");
    for (float x : {-4.2f, 4.2f}) {
        Solid(scene, "Tower", tower, light, {x, 2.0f, 0.0f}, &castle->GetTransform());
        // The tower is 4 high around y = 2, so it ends at 4; the roof, 0.4 high around 4.2, starts
        // right there.
        Solid(scene, "Roof", roof, red, {x, 4.2f, 0.0f}, &castle->GetTransform());
    }
}

void Plants(Scene& scene) {
    const MeshPtr crown = MeshShapes::Sphere(0.7f, 14);
    const MeshPtr trunk = MeshShapes::Cylinder(0.15f, 1.0f, 8);
    const MaterialPtr leaves[] = {Material::Make(Colors::Hex("#4FA64A")), Material::Make(Colors::Hex("#6CC24A"))};
    const MaterialPtr bark = Material::Make(Colors::Hex("#8A5A34"));
    const Vec3 spots[] = {{-7.5f, 0, 3}, {7.0f, 0, 6}, {-8.0f, 0, 13}, {8.5f, 0, 17}, {-6.5f, 0, 22}, {6.5f, 0, -2}};
    int i = 0;
    for (const Vec3& spot : spots) {
        Solid(scene, "Trunk", trunk, bark, spot + Vec3(0, 0.5f, 0));
        Solid(scene, "Crown", crown, leaves[i++ % 2], spot + Vec3(0, 1.5f, 0));
    }
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->GetTransform().SetPosition({0.0f, 11.0f, -9.0f});
    // Pitched down 40 degrees from a height of 11, the view's centre meets the ground about 13
    // units ahead, near z = 4, between the two lines at z = 1 and z = 10.
    cameraObject->GetTransform().SetEulerAngles({40.0f, 0.0f, 0.0f});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(50.0f);
    camera->SetMaxAspect(9.0f / 16.0f);

    Solid(scene, "Ground", MeshShapes::Plane({60.0f, 80.0f}), Material::Make(Colors::Hex("#8CCB5E"), true, "Grass"), {0, 0, 15});
    // Raised by 0.005 above the grass: at the same height the two planes would flicker through
    // each other.
    Solid(scene, "Path", MeshShapes::Plane({4.5f, 80.0f}), Material::Make(Colors::Hex("#E8D39A"), true, "Sand"), {0, 0.005f, 15});

    const FigureStyle friendly{Colors::Hex("#3D7BFF"), Colors::Hex("#FFFFFF")};
    const FigureStyle enemy{Colors::Hex("#FF4D4D"), Colors::Hex("#3A2A2A")};
    for (int i = 0; i < 5; ++i) {
        // The friendly line stands at x = -3.2, -1.6, 0, 1.6 and 3.2; the enemies stand 0.4
        // further along.
        const float x = -3.2f + 1.6f * static_cast<float>(i);
        Figure(scene, {x, 0.0f, 1.0f}, 0.0f, friendly, true, 0.2f * static_cast<float>(i));
        // Enemy phases fall from 0.9 to 0.22 while the friendly ones rise from 0 to 0.8, so all
        // ten differ.
        Figure(scene, {x + 0.4f, 0.0f, 10.0f}, 180.0f, enemy, false, 0.9f - 0.17f * static_cast<float>(i));
    }
    Castle(scene, {0.0f, 0.0f, 17.0f});
    Plants(scene);
}
