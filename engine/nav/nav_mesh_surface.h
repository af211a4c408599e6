// NavMeshSurface: puts the navigation mesh of its object's hierarchy into the world while it is
// enabled, placed at its object's position. Copies that share a bake key (the clones of one
// stage template) share one bake, made the first time one of them is enabled. A surface that is
// moved (a clone placed after it was made) moves its mesh at the next fixed step.
#pragma once
#include <string>

#include "engine/base/math.h"
#include "engine/nav/nav_types.h"
#include "engine/scene/component.h"

class NavMeshSurface final : public Component {
public:
    NavMeshSurface() = default;
    explicit NavMeshSurface(std::string bakeKey, NavBakeSettings settings = {})
        : m_bakeKey(std::move(bakeKey)), m_settings(settings) {}

    const std::string& BakeKey() const { return m_bakeKey; }
    bool HasMesh() const { return m_meshId >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void AddMesh();
    void RemoveMesh();

    std::string m_bakeKey;   // empty: baked for this object alone
    NavBakeSettings m_settings;
    int m_meshId = -1;
    Vec3 m_placedAt{0.0f};
};
