// MeshFilter: which mesh an object shows. The mesh is shared (a hundred bricks, one box); code
// that edits it in place edits every user, so builders make a fresh mesh per object that changes.
#pragma once
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr mesh) : m_mesh(std::move(mesh)) {}

    const MeshPtr& GetMesh() const { return m_mesh; }
    void SetMesh(MeshPtr mesh) { m_mesh = std::move(mesh); }

private:
    MeshPtr m_mesh;
};
