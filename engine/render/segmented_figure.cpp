/*
 * Assembles a puppet from two kinds of object: empty pivots, which are the joints to turn, and
 * shapes hung under them, which carry a mesh and a renderer. A shape's offset from its pivot makes
 * the part swing about the joint instead of its own middle. Meshes are shared between figures,
 * while the three materials are requested on each build. The returned struct holds plain pointers
 * into objects created through the root's scene, so it must not be used after they are gone.
 */
#include "engine/render/segmented_figure.h"

#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/scene/scene.h"

namespace {

// These sizes and the offsets in BuildSegmentedFigure must change together. A leg 0.46 tall hangs
// with its centre 0.23 below a hip at 0.46, so its sole lies at height 0.
struct PartMeshes {
    MeshPtr leg = MeshShapes::Box({0.15f, 0.46f, 0.17f});
    MeshPtr torso = MeshShapes::Cylinder(0.21f, 0.46f, 14);
    MeshPtr belt = MeshShapes::Cylinder(0.225f, 0.08f, 14);
    MeshPtr head = MeshShapes::Sphere(0.16f, 14);
    MeshPtr helmet = MeshShapes::Sphere(0.175f, 14);
    MeshPtr arm = MeshShapes::Box({0.11f, 0.36f, 0.11f});
    MeshPtr hand = MeshShapes::Sphere(0.07f, 8);
};

// The meshes are made at the first call rather than during static initialisation, and every later
// figure reuses them.
const PartMeshes& Meshes() {
    static const PartMeshes s_meshes;
    return s_meshes;
}

GameObject* Pivot(Scene& scene, const char* name, Transform& parent, const Vec3& position) {
    GameObject* object = scene.CreateGameObject(name, &parent);
    object->GetTransform().SetLocalPosition(position);
    return object;
}

// The scale goes on the object's transform, which leaves the shared mesh untouched for other
// figures.
MeshRenderer* Shape(Scene& scene, const char* name, Transform& parent, const MeshPtr& mesh, const MaterialPtr& material,
                    const Vec3& position, const Vec3& scale = Vec3(1.0f)) {
    GameObject* object = scene.CreateGameObject(name, &parent);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalScale(scale);
    object->AddComponent<MeshFilter>(mesh);
    return object->AddComponent<MeshRenderer>(material);
}

}  // namespace

SegmentedFigure BuildSegmentedFigure(GameObject& root, const FigureStyle& style) {
    Scene& scene = root.GetScene();
    const PartMeshes& m = Meshes();
    const MaterialPtr body = Material::Make(style.body, true, "FigureBody");
    const MaterialPtr trim = Material::Make(style.trim, true, "FigureTrim");
    const MaterialPtr skin = Material::Make(style.skin, true, "FigureSkin");

    SegmentedFigure f;
    f.root = &root.GetTransform();
    // Object names form the paths that animation tracks address, so renaming or reparenting a
    // pivot breaks them. The two shapes called "Leg" do not clash because each has its own parent.
    f.leftLeg = &Pivot(scene, "LeftLeg", *f.root, {-0.11f, 0.46f, 0.0f})->GetTransform();
    f.rightLeg = &Pivot(scene, "RightLeg", *f.root, {0.11f, 0.46f, 0.0f})->GetTransform();
    f.bodyRenderers.push_back(Shape(scene, "Leg", *f.leftLeg, m.leg, body, {0.0f, -0.23f, 0.0f}));
    f.bodyRenderers.push_back(Shape(scene, "Leg", *f.rightLeg, m.leg, body, {0.0f, -0.23f, 0.0f}));

    // Sits at hip height but beside the leg pivots, not above them in the tree, so the upper body
    // can turn while the legs stay put.
    f.body = &Pivot(scene, "Body", *f.root, {0.0f, 0.46f, 0.0f})->GetTransform();
    f.bodyRenderers.push_back(Shape(scene, "Torso", *f.body, m.torso, body, {0.0f, 0.23f, 0.0f}));
    Shape(scene, "Belt", *f.body, m.belt, trim, {0.0f, 0.04f, 0.0f});

    f.head = &Pivot(scene, "Head", *f.body, {0.0f, 0.6f, 0.0f})->GetTransform();
    Shape(scene, "Face", *f.head, m.head, skin, {0.0f, 0.0f, 0.0f});
    // Flattened to 0.7, the helmet reaches 0.05 + 0.175 * 0.7 = 0.1725 above the head's centre,
    // just over the head's top at 0.16, and ends 0.0725 below the centre, leaving the lower face
    // visible.
    f.bodyRenderers.push_back(Shape(scene, "Helmet", *f.head, m.helmet, body, {0.0f, 0.05f, -0.01f}, {1.0f, 0.7f, 1.0f}));

    f.leftArm = &Pivot(scene, "LeftArm", *f.body, {-0.28f, 0.42f, 0.0f})->GetTransform();
    f.rightArm = &Pivot(scene, "RightArm", *f.body, {0.28f, 0.42f, 0.0f})->GetTransform();
    f.bodyRenderers.push_back(Shape(scene, "Arm", *f.leftArm, m.arm, body, {0.0f, -0.17f, 0.0f}));
    f.bodyRenderers.push_back(Shape(scene, "Arm", *f.rightArm, m.arm, body, {0.0f, -0.17f, 0.0f}));
    Shape(scene, "Glove", *f.leftArm, m.hand, trim, {0.0f, -0.38f, 0.0f});
    // The right glove gets a pivot of its own so that a weapon can follow the hand; the left glove
    // hangs directly on its arm.
    f.hand = &Pivot(scene, "Hand", *f.rightArm, {0.0f, -0.38f, 0.0f})->GetTransform();
    Shape(scene, "Glove", *f.hand, m.hand, trim, {0.0f, 0.0f, 0.0f});
    return f;
}
