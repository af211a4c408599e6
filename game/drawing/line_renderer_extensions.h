// LineRendererExtensions: turns a drawn line into the solid body of a weapon, a flat rectangular
// tube one line width wide and `depth` deep along world forward, open at both ends.
//
// The vertex order is load-bearing: point k owns vertices 4k .. 4k+3 (near-forward right, right,
// left, near-forward left), and the pencil reads vertex 4k back as "the first vertex of point k" to
// orient its box colliders. Nothing here may reorder or weld vertices.
#pragma once
#include <span>
#include <vector>

#include "engine/base/mesh_data.h"
#include "engine/base/math.h"

namespace LineRendererExtensions {

// The tube's vertices, triangles and smooth normals for the line's points (in the line's own
// space) and its start width.
MeshData GenerateMesh(std::span<const Vec3> points, float width, float depth);

// Four vertices per point, in point order.
std::vector<Vec3> GenerateVertsFromLine(std::span<const Vec3> points, float width, float depth);

// Eight triangles (24 indices) per segment. Only the number of points matters (a quarter of the
// vertex count), not where the vertices are.
std::vector<int> GenerateTrianglesFromVerts(std::span<const Vec3> verts);

}  // namespace LineRendererExtensions
