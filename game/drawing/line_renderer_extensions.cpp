#include "game/drawing/line_renderer_extensions.h"

namespace LineRendererExtensions {
namespace {

constexpr int VERTS_PER_POINT = 4;
constexpr float MIN_TANGENT_LENGTH = 0.00001f;
const Vec3 FORWARD(0.0f, 0.0f, 1.0f);   // world forward, whatever way the line object faces

// Inner points add the raw incoming and outgoing segments, so a long segment pulls the bend its
// way more than a short one. A point whose neighbours sit on it has no direction at all.
Vec3 Tangent(std::span<const Vec3> points, size_t k) {
    const size_t n = points.size();
    if (n < 2) return Vec3(0.0f);
    Vec3 t;
    if (k + 1 < n) {
        t = points[k + 1] - points[k];
        if (k > 0) t += points[k] - points[k - 1];
    } else {
        t = points[k] - points[k - 1];
    }
    const float length = glm::length(t);
    return length > MIN_TANGENT_LENGTH ? t / length : Vec3(0.0f);
}

}  // namespace

MeshData GenerateMesh(std::span<const Vec3> points, float width, float depth) {
    MeshData mesh;
    mesh.vertices = GenerateVertsFromLine(points, width, depth);
    mesh.triangles = GenerateTrianglesFromVerts(mesh.vertices);
    mesh.normals = RecalculateNormals(mesh.vertices, mesh.triangles);
    return mesh;
}

std::vector<Vec3> GenerateVertsFromLine(std::span<const Vec3> points, float width, float depth) {
    const float half = width * 0.5f;
    const Vec3 back = FORWARD * depth;
    std::vector<Vec3> verts;
    verts.reserve(points.size() * VERTS_PER_POINT);
    for (size_t k = 0; k < points.size(); ++k) {
        const Vec3 t = Tangent(points, k);
        // The tangent turned a quarter about world forward, each way.
        const Vec3 left(-t.y, t.x, t.z);
        const Vec3 right(t.y, -t.x, t.z);
        const Vec3& p = points[k];
        verts.push_back(p + right * half + back);
        verts.push_back(p + right * half);
        verts.push_back(p + left * half);
        verts.push_back(p + left * half + back);
    }
    return verts;
}

std::vector<int> GenerateTrianglesFromVerts(std::span<const Vec3> verts) {
    const size_t points = verts.size() / VERTS_PER_POINT;
    std::vector<int> triangles;
    if (points < 2) return triangles;
    // Per segment: the face at depth, the right side, the face at depth 0, the left side; two
    // triangles each, wound so that every face looks outward.
    constexpr int SEGMENT[] = {
        0, 4, 3, 4, 7, 3,
        0, 5, 4, 1, 5, 0,
        1, 6, 5, 2, 6, 1,
        3, 7, 6, 6, 2, 3,
    };
    triangles.reserve((points - 1) * std::size(SEGMENT));
    for (size_t k = 0; k + 1 < points; ++k) {
        const int j = static_cast<int>(k) * VERTS_PER_POINT;
        for (int offset : SEGMENT) triangles.push_back(j + offset);
    }
    return triangles;
}

}  // namespace LineRendererExtensions
