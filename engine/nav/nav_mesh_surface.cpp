/*
 * Keeps at most one mesh of this surface in the world; m_meshId is -1 while there is none.
 */
#include "engine/nav/nav_mesh_surface.h"

#include "engine/nav/navigation.h"
#include "engine/scene/game_object.h"

void NavMeshSurface::OnEnable() { AddMesh(); }
void NavMeshSurface::OnDisable() { RemoveMesh(); }

void NavMeshSurface::FixedUpdate() {
    if (m_meshId >= 0 && GetTransform().Position() != m_placedAt) {
        // With a bake key the move reuses the cached mesh; with an empty key it bakes again.
        RemoveMesh();
        AddMesh();
    }
}

void NavMeshSurface::AddMesh() {
    const GameObject& root = GetGameObject();
    const NavMeshHandle mesh =
        m_bakeKey.empty() ? Navigation::Bake(root, m_settings) : Navigation::BakeOnce(m_bakeKey, root, m_settings);
    if (!mesh) return;
    m_placedAt = GetTransform().Position();
    // A full world gives -1, and FixedUpdate then leaves the surface alone.
    m_meshId = Navigation::AddNavMesh(mesh, m_placedAt);
}

void NavMeshSurface::RemoveMesh() {
    if (m_meshId < 0) return;
    Navigation::RemoveNavMesh(m_meshId);
    m_meshId = -1;
}
