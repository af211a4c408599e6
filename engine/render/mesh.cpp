#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/base/log.h"

namespace {
std::atomic<uint64_t> s_nextId{1};

float AngleBetween(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < Mathf::EPSILON || lb < Mathf::EPSILON) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f));
}
}  // namespace

Mesh::Mesh() : m_id(s_nextId++) {}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    m_vertices = std::move(vertices);
    if (m_normals.size() != m_vertices.size()) m_normals.clear();
    const size_t count = m_vertices.size();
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
    std::vector<Vec3> normals(m_vertices.size(), Vec3(0.0f));
    for (size_t t = 0; t + 2 < m_triangles.size(); t += 3) {
        const uint32_t index[3] = {m_triangles[t], m_triangles[t + 1], m_triangles[t + 2]};
        const Vec3 a = m_vertices[index[0]], b = m_vertices[index[1]], c = m_vertices[index[2]];
        const Vec3 face = glm::cross(b - a, c - a);   // points out of a clockwise-front face
        const float length = glm::length(face);
        if (length < 1e-12f) continue;
        const Vec3 unit = face / length;
        normals[index[0]] += unit * AngleBetween(b - a, c - a);
        normals[index[1]] += unit * AngleBetween(c - b, a - b);
        normals[index[2]] += unit * AngleBetween(a - c, b - c);
    }
    for (Vec3& n : normals) {
        const float length = glm::length(n);
        n = length > Mathf::EPSILON ? n / length : Vec3(0.0f, 1.0f, 0.0f);
    }
    m_normals = std::move(normals);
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
    m_bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}
