/*
 * Builds each plant as a bare root with a few solid shapes under it, its base at or slightly below
 * the root's origin, so a plant is placed by its point on the ground. The meshes are function
 * statics and the paints come from a shared cache, so many copies cost objects but not new meshes
 * or materials. All hands the builders out as a list; nothing is built until one is called.
 */
#include "content/levels/plant_templates.h"

#include "content/levels/content_parts.h"
#include "engine/render/mesh_shapes.h"
#include "engine/scene/scene.h"

using ContentParts::Paint;
using ContentParts::Solid;

namespace {

constexpr const char* LEAVES = "#4FA64A";
constexpr const char* LEAVES_LIGHT = "#6CC24A";
constexpr const char* TRUNK = "#8A5A34";

GameObject* Bush(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("Bush", parent);
    static const MeshPtr s_ball = MeshShapes::Sphere(0.45f, 8);
    Solid(scene, "Leaves", s_ball, Paint(LEAVES_LIGHT), {0.0f, 0.35f, 0.0f}, &root->GetTransform());
    // Scales the object and not the shared mesh: 0.45 becomes 0.315 for this ball alone.
    Solid(scene, "Leaves", s_ball, Paint(LEAVES), {0.4f, 0.25f, 0.15f}, &root->GetTransform())->GetTransform().SetLocalScale(Vec3(0.7f));
    return root;
}

GameObject* RoundTree(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("RoundTree", parent);
    static const MeshPtr s_trunk = MeshShapes::Cylinder(0.15f, 1.2f, 6);
    static const MeshPtr s_crown = MeshShapes::Sphere(0.8f, 8);
    Solid(scene, "Trunk", s_trunk, Paint(TRUNK), {0.0f, 0.6f, 0.0f}, &root->GetTransform());
    // The crown reaches down to 0.9 and the trunk up to 1.2, so no gap shows between them.
    Solid(scene, "Crown", s_crown, Paint(LEAVES), {0.0f, 1.7f, 0.0f}, &root->GetTransform());
    return root;
}

GameObject* Pine(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("Pine", parent);
    static const MeshPtr s_trunk = MeshShapes::Cylinder(0.12f, 0.8f, 6);
    static const MeshPtr s_tier = MeshShapes::Cylinder(0.7f, 0.5f, 6);
    Solid(scene, "Trunk", s_trunk, Paint(TRUNK), {0.0f, 0.4f, 0.0f}, &root->GetTransform());
    for (int tier = 0; tier < 3; ++tier) {
        const float t = static_cast<float>(tier);
        GameObject* layer = Solid(scene, "Tier", s_tier, Paint(tier % 2 ? LEAVES_LIGHT : LEAVES), {0.0f, 0.9f + 0.5f * t, 0.0f},
                                  &root->GetTransform());
        // Narrows only across: radii 0.7, 0.525 and 0.35. The height stays 0.5, which is also the
        // step between tiers, so they stack without gaps.
        layer->GetTransform().SetLocalScale(Vec3(1.0f - 0.25f * t, 1.0f, 1.0f - 0.25f * t));
    }
    return root;
}

GameObject* Flowers(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("Flowers", parent);
    static const MeshPtr s_stem = MeshShapes::Cylinder(0.03f, 0.3f, 4);
    static const MeshPtr s_bloom = MeshShapes::Sphere(0.09f, 6);
    const char* blooms[] = {"#FFC83D", "#FFFFFF", "#FF8FB1"};
    const Vec3 spots[] = {{0.0f, 0.0f, 0.0f}, {0.25f, 0.0f, 0.1f}, {-0.2f, 0.0f, 0.2f}};
    // The count must match both arrays above.
    for (int i = 0; i < 3; ++i) {
        Solid(scene, "Stem", s_stem, Paint(LEAVES), spots[i] + Vec3(0.0f, 0.15f, 0.0f), &root->GetTransform());
        Solid(scene, "Bloom", s_bloom, Paint(blooms[i]), spots[i] + Vec3(0.0f, 0.32f, 0.0f), &root->GetTransform());
    }
    return root;
}

}  // namespace

namespace PlantTemplates {

std::vector<TemplateBuilder> All() { return {Bush, RoundTree, Pine, Flowers}; }

}  // namespace PlantTemplates
