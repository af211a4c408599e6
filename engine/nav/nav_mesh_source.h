// NavMeshSource: marks its object's box and sphere colliders as geometry for the navigation bake.
// Walkable sources are ground the agents walk on; the others are obstacles that the baked mesh
// leaves a gap around (agents can walk neither on them nor under them).
#pragma once
#include "engine/scene/component.h"

class NavMeshSource final : public Component {
public:
    NavMeshSource() = default;
    explicit NavMeshSource(bool walkable) : m_walkable(walkable) {}

    bool Walkable() const { return m_walkable; }
    void SetWalkable(bool walkable) { m_walkable = walkable; }

private:
    bool m_walkable = true;
};
