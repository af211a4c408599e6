#include "content/levels/coin_template.h"

#include <array>

#include "content/levels/content_parts.h"
#include "engine/render/mesh_shapes.h"
#include "engine/scene/scene.h"
#include "game/levels/world_coin.h"

namespace CoinTemplate {

namespace {

constexpr float DISC_STEP = 0.001f;   // each disc a hair nearer the camera than the one before

// The coin counter's icon in the round: the rim, the face, a thin inner ring and the face again,
// in flat colours like the icon's. Over the UI, since it lands on the counter's pill.
struct Look {
    MaterialPtr rim = Material::MakeOverUi(Colors::Hex("#E0A100"), false, "CoinRim");
    MaterialPtr face = Material::MakeOverUi(Colors::Hex("#FFC83D"), false, "CoinFace");
    std::array<MeshPtr, 4> discs{MeshShapes::Cylinder(RADIUS, DISC_STEP, 24), MeshShapes::Cylinder(RADIUS * 0.84f, DISC_STEP, 24),
                                 MeshShapes::Cylinder(RADIUS * 0.67f, DISC_STEP, 24), MeshShapes::Cylinder(RADIUS * 0.6f, DISC_STEP, 24)};
};

}  // namespace

GameObject* Build(Scene& scene, Transform* parent) {
    static const Look s_look;
    GameObject* root = scene.CreateGameObject("WorldCoin", parent);
    for (size_t i = 0; i < s_look.discs.size(); ++i) {
        const float z = -DISC_STEP * static_cast<float>(i);
        GameObject* disc = ContentParts::Solid(scene, "Disc", s_look.discs[i], i % 2 == 0 ? s_look.rim : s_look.face,
                                               {0.0f, 0.0f, z}, &root->GetTransform());
        disc->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});   // its flat side to the camera
    }
    root->AddComponent<WorldCoin>();
    return root;
}

}  // namespace CoinTemplate
