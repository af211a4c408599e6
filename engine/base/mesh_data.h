// MeshData: a triangle mesh as plain lists (positions, triangle indices, per-vertex normals), the
// form in which gameplay code builds geometry and the renderer's mesh takes it in one assignment.
// Triangles are index triples into the vertex list; a face's outward side is the one from which
// (b - a) x (c - a) points.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.h"

struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;   // three indices per triangle
    std::vector<Vec3> normals;    // one per vertex, empty until computed
};

// Smooth per-vertex normals: each vertex gets the sum of the unit normals of the triangles that use
// it, weighted by the triangle's angle at that vertex, then normalised; so the result does not
// depend on how a face was split into triangles (a cube's shared corner points along its diagonal). Vertices are not merged by position, so a vertex
// block that is shared only by index stays smooth and a seam that is split stays sharp. A vertex
// that no triangle of any area uses gets the zero vector rather than NaN. A triangle naming an
// index outside the vertex list is skipped (and logged), never read out of bounds; an incomplete
// last triple is ignored.
std::vector<Vec3> RecalculateNormals(std::span<const Vec3> vertices, std::span<const int> triangles);
std::vector<Vec3> RecalculateNormals(std::span<const Vec3> vertices, std::span<const uint32_t> triangles);
