// The small building calls every content template uses: a solid shape with a mesh and a material,
// placed under a parent, and the palette the models share.
#pragma once
#include <string>

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

class GameObject;
class Scene;
class Transform;

namespace ContentParts {

GameObject* Solid(Scene& scene, std::string name, const MeshPtr& mesh, const MaterialPtr& material, const Vec3& localPosition,
                  Transform* parent);
// A lit flat colour, made once per hex code and shared by every model that uses it.
MaterialPtr Paint(const char* hex);

}  // namespace ContentParts
