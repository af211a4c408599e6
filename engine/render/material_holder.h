// MaterialHolder: the shared-or-own material of a renderer (meshes and lines), and the colour
// that animations and the hit flash change. GetMaterial() gives the renderer its own copy the
// first time it is called (so tinting it touches no other renderer) and the same copy after that;
// SetSharedMaterial goes back to sharing.
#pragma once
#include "engine/anim/animated_targets.h"
#include "engine/render/material.h"

class MaterialHolder : public AnimatedColor {
public:
    explicit MaterialHolder(MaterialPtr material = nullptr) { SetSharedMaterial(std::move(material)); }

    const MaterialPtr& SharedMaterial() const { return m_material; }
    void SetSharedMaterial(MaterialPtr material) {
        m_material = material ? std::move(material) : Material::Make(Colors::WHITE);
        m_own = false;
    }
    Material& GetMaterial() {
        if (!m_own) {
            m_material = std::make_shared<Material>(*m_material);
            m_own = true;
        }
        return *m_material;
    }
    const Material& CurrentMaterial() const { return *m_material; }

    Vec4 GetAnimatedColor() const override { return m_material->color; }
    void SetAnimatedColor(const Vec4& color) override { GetMaterial().color = color; }

private:
    MaterialPtr m_material;
    bool m_own = false;
};
