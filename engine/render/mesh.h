// Mesh: triangles for the renderer. Positions, optional per-vertex normals and a triangle index
// list (three indices per triangle, clockwise when seen from the front, as the drawn-weapon
// builder lays them). Every change bumps Version(), which is how a backend knows to upload the
// mesh again: a mesh may be rebuilt every frame (a live stroke) and the renderer keeps up.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/bounds.h"
#include "engine/base/math.h"

class Mesh {
public:
    Mesh();

    const std::vector<Vec3>& Vertices() const { return m_vertices; }
    const std::vector<Vec3>& Normals() const { return m_normals; }
    const std::vector<uint32_t>& Triangles() const { return m_triangles; }
    size_t VertexCount() const { return m_vertices.size(); }

    // Setting vertices keeps the triangles only if they still fit; call SetTriangles after.
    void SetVertices(std::vector<Vec3> vertices);
    void SetNormals(std::vector<Vec3> normals);       // one per vertex, or empty
    void SetTriangles(std::vector<uint32_t> indices); // indices past the vertex count are refused
    void Clear();

    // Smooth normals: each vertex gets the sum of the normals of the triangles around it, weighted
    // by the triangle's angle at that vertex, so the result does not depend on how a face was
    // split into triangles. Vertices that share a position but not an index stay separate (hard
    // edges come from split vertices).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return m_bounds; }

    uint64_t Id() const { return m_id; }              // unique per mesh in the process
    uint64_t Version() const { return m_version; }

private:
    std::vector<Vec3> m_vertices;
    std::vector<Vec3> m_normals;
    std::vector<uint32_t> m_triangles;
    Bounds m_bounds;
    uint64_t m_id;
    uint64_t m_version = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;
