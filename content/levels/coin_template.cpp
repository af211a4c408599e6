#include "content/levels/coin_template.h"

#include "content/levels/content_parts.h"
#include "engine/render/mesh_shapes.h"
#include "engine/scene/scene.h"
#include "game/levels/world_coin.h"

namespace CoinTemplate {

GameObject* Build(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("WorldCoin", parent);
    static const MeshPtr s_face = MeshShapes::Cylinder(0.035f, 0.008f, 16);
    static const MeshPtr s_rim = MeshShapes::Cylinder(0.04f, 0.006f, 16);
    // Upright, facing the camera it flies in front of.
    GameObject* face = ContentParts::Solid(scene, "Face", s_face, ContentParts::Paint("#FFC83D"), Vec3(0.0f), &root->GetTransform());
    face->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    GameObject* rim = ContentParts::Solid(scene, "Rim", s_rim, ContentParts::Paint("#E0A100"), {0.0f, 0.0f, 0.002f}, &root->GetTransform());
    rim->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    root->AddComponent<WorldCoin>();
    return root;
}

}  // namespace CoinTemplate
