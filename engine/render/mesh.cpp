/*
 * Stores a mesh's arrays and keeps them consistent with one another: the setters check sizes and
 * index ranges against the current vertices, so vertices go in first. A refused list is logged and
 * leaves the old data and version as they were.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/mesh_data.h"

namespace {
std::atomic<uint64_t> s_nextId{1};
}  // namespace

Mesh::Mesh() : m_id(s_nextId++) {}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    m_vertices = std::move(vertices);
    // Normals survive an update of the same size, so moved vertices keep their old shading until
    // normals are set or recalculated.
    if (m_normals.size() != m_vertices.size()) m_normals.clear();
    const size_t count = m_vertices.size();
    // One index out of range drops the whole list.
    if (std::any_of(m_triangles.begin(), m_triangles.end(), [count](uint32_t i) { return i >= count; })) m_triangles.clear();
    RecalculateBounds();
    ++m_version;
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    if (!normals.empty() && normals.size() != m_vertices.size()) {
        Log::Error("Mesh: ", normals.size(), " normals for ", m_vertices.size(), " vertices; normals refused");
        return;
    }
    m_normals = std::move(normals);
    ++m_version;
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
    const size_t count = m_vertices.size();
    if (indices.size() % 3 != 0 || std::any_of(indices.begin(), indices.end(), [count](uint32_t i) { return i >= count; })) {
        Log::Error("Mesh: triangle list of ", indices.size(), " indices does not fit ", count, " vertices; refused");
        return;
    }
    m_triangles = std::move(indices);
    ++m_version;
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_triangles.clear();
    m_bounds = {};
    ++m_version;
}

void Mesh::RecalculateNormals() {
    // The leading :: picks the free function instead of this method.
    m_normals = ::RecalculateNormals(m_vertices, m_triangles);
    ++m_version;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = {};
        return;
    }
    Vec3 lo = m_vertices.front(), hi = m_vertices.front();
    for (const Vec3& v : m_vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Centre and half size: x from -1 to 3 gives 1 and 2.
    m_bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}
