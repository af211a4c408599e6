// PencilLine, the release half: a finished stroke becomes the "DrawnWeapon" object, its mesh, its
// grip and its colliders.
#include <string>

#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/tags_layers.h"
#include "game/drawing/line_renderer_extensions.h"
#include "game/drawing/pencil_line.h"
#include "game/flow/client_game_settings.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/tags_and_layers.h"

namespace {

constexpr Vec3 WORLD_UP(0.0f, 1.0f, 0.0f);

int FriendlyWeaponLayer() { return Layers::NameToLayer(TagsAndLayers::Layers::FRIENDLY_WEAPON_LAYER); }

}  // namespace

MeshPtr PencilLine::CreateMesh() {
    LineRenderer& line = *Line();
    const ClientGameSettings* settings = Settings();
    const float maxDistance = settings ? settings->aiSettings().maxDistanceForWeight : 1.0f;
    m_linePointCountBeforeSimplify = CalculateApproxLength() / maxDistance;
    line.Simplify(m_simplifyTolerance);

    MeshData data = LineRendererExtensions::GenerateMesh(line.Positions(), line.StartWidth(), DEPTH);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(data.vertices));
    mesh->SetTriangles(std::vector<uint32_t>(data.triangles.begin(), data.triangles.end()));
    mesh->SetNormals(std::move(data.normals));
    mesh->RecalculateBounds();
    return mesh;
}

GameObject* PencilLine::GenerateWeaponObject(MeshPtr meshToApply) {
    Scene& scene = GetGameObject().GetScene();
    GameObject* root = scene.CreateGameObject("DrawnWeapon");
    GameObject* child = scene.CreateGameObject("WeaponChild", &root->GetTransform());
    auto* filter = child->AddComponent<MeshFilter>(meshToApply);
    child->AddComponent<MeshRenderer>(m_lineMaterial);

    // The soldier's hand holds the weapon by its origin: put the lowest point of the shape there.
    const Vec3 lowest = GetLowestPointOnMesh(*meshToApply);
    child->GetTransform().Translate(root->GetTransform().Position() - lowest, true);
    child->SetTag(TagsAndLayers::Tags::WEAPON_TAG);
    root->SetLayerRecursively(FriendlyWeaponLayer());
    GenerateColliders(*filter);

    const float weight = 1.0f - HeavinessAt(m_linePointCountBeforeSimplify);
    GameplayEvents::SendWeaponCreatedEvent(root, weight);
    return root;
}

// The search starts at the stroke's first point (the origin), so a stroke that never goes below
// it is held there; among equally low vertices the first wins.
Vec3 PencilLine::GetLowestPointOnMesh(const Mesh& meshToCheck) {
    Vec3 lowest(0.0f);
    for (const Vec3& v : meshToCheck.Vertices()) {
        if (v.y < lowest.y) lowest = v;
    }
    return lowest;
}

// Up to MAX_NUM_COMPOUND_COLLIDERS points, one box per segment, which the raycast weapon samples
// one by one; a longer stroke gets one convex hull instead, so that the collider count stays
// bounded. A box runs from point i towards point i - 1 (the first vertices of their blocks) and
// is COLLIDER_X_OVERRIDE deep across the stroke's plane.
void PencilLine::GenerateColliders(MeshFilter& meshFilter) {
    GameObject& child = meshFilter.GetGameObject();
    const std::vector<Vec3>& v = meshFilter.GetMesh()->Vertices();
    const int n = static_cast<int>(v.size()) / NUM_VERTS_PER_SEGMENT;
    if (n > MAX_NUM_COMPOUND_COLLIDERS) {
        child.AddComponent<MeshCollider>(v)->SetMaterial(m_physicsMat);
        return;
    }
    if (n < 2) return;

    const std::vector<Vec3>& p = Line()->Positions();
    const float width = Line()->StartWidth();
    const int layer = FriendlyWeaponLayer();
    Scene& scene = child.GetScene();
    Transform& childTransform = child.GetTransform();
    for (int i = 1; i < n && i < static_cast<int>(p.size()); ++i) {
        GameObject* box = scene.CreateGameObject("Compound Collider_" + std::to_string(i), &childTransform);
        box->SetLayer(layer);
        box->SetTag(TagsAndLayers::Tags::WEAPON_TAG);
        Transform& t = box->GetTransform();
        t.SetLocalPosition((p[i - 1] + p[i]) * 0.5f + Vec3(0.0f, 0.0f, DEPTH * 0.5f));
        const Vec3 along = v[NUM_VERTS_PER_SEGMENT * (i - 1)] - v[NUM_VERTS_PER_SEGMENT * i];
        // Two points at one place (a stroke that came back on itself) have no direction; the
        // look rotation of a zero vector is the identity rather than NaN.
        const float length = glm::length(along);
        const Vec3 direction = length > 0.0f ? along / length : Vec3(0.0f);
        t.SetRotation(Rotation::LookRotation(childTransform.TransformDirection(direction), WORLD_UP));
        box->AddComponent<BoxCollider>(Vec3(COLLIDER_X_OVERRIDE, width, glm::distance(p[i - 1], p[i])));
    }
}
