// MaterialHolder: the shared-or-own material of one renderer. GetMaterial() gives the renderer
// its own copy the first time it is called (so tinting it touches no other renderer), and the
// same copy after that; SetSharedMaterial goes back to sharing.
#pragma once
#include "engine/render/material.h"

class MaterialHolder {
public:
    MaterialHolder() : m_material(Material::Make(Colors::WHITE)) {}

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
    const Material& Current() const { return *m_material; }

private:
    MaterialPtr m_material;
    bool m_own = false;
};
