// MeshRenderer: draws its object's MeshFilter mesh with a material. Its colour is what colour
// tracks of animations and the hit flash change; both go through the renderer's own material copy.
#pragma once
#include "engine/anim/animated_targets.h"
#include "engine/render/material_holder.h"
#include "engine/scene/component.h"

class MeshRenderer final : public Component, public AnimatedColor {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) { m_materials.SetSharedMaterial(std::move(material)); }

    const MaterialPtr& SharedMaterial() const { return m_materials.SharedMaterial(); }
    void SetSharedMaterial(MaterialPtr material) { m_materials.SetSharedMaterial(std::move(material)); }
    Material& GetMaterial() { return m_materials.GetMaterial(); }
    const Material& CurrentMaterial() const { return m_materials.Current(); }

    Vec4 GetAnimatedColor() const override { return m_materials.Current().color; }
    void SetAnimatedColor(const Vec4& color) override { GetMaterial().color = color; }

private:
    MaterialHolder m_materials;
};
