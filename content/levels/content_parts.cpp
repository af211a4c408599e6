/*
 * Assembles visible shapes without colliders or bodies, and keeps one material per colour.
 */
#include "content/levels/content_parts.h"

#include <map>

#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace ContentParts {

GameObject* Solid(Scene& scene, std::string name, const MeshPtr& mesh, const MaterialPtr& material, const Vec3& localPosition,
                  Transform* parent) {
    GameObject* object = scene.CreateGameObject(std::move(name), parent);
    object->GetTransform().SetLocalPosition(localPosition);
    object->AddComponent<MeshFilter>(mesh);
    object->AddComponent<MeshRenderer>(material);
    return object;
}

MaterialPtr Paint(const char* hex) {
    static std::map<std::string, MaterialPtr> s_paints;
    // The key is the text as written, so the same colour in other letter case gets a second
    // material. A new key starts null and is filled once.
    MaterialPtr& paint = s_paints[hex];
    if (!paint) paint = Material::Make(Colors::Hex(hex), true, hex);
    return paint;
}

}  // namespace ContentParts
