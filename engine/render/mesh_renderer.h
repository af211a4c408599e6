// MeshRenderer: draws its object's MeshFilter mesh with a material. Its colour is what colour
// tracks of animations and the hit flash change; both go through the renderer's own material copy.
#pragma once
#include "engine/render/material_holder.h"
#include "engine/scene/component.h"

class MeshRenderer final : public Component, public MaterialHolder {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) : MaterialHolder(std::move(material)) {}
};
