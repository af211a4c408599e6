#include "engine/base/mesh_data.h"

#include "engine/base/log.h"

namespace {
// Below this length a summed normal is treated as no direction at all.
constexpr float MIN_NORMAL_LENGTH = 1e-12f;
}  // namespace

std::vector<Vec3> RecalculateNormals(std::span<const Vec3> vertices, std::span<const int> triangles) {
    std::vector<Vec3> normals(vertices.size(), Vec3(0.0f));
    const auto count = static_cast<long long>(vertices.size());
    size_t skipped = 0;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t];
        const int b = triangles[t + 1];
        const int c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++skipped;
            continue;
        }
        // Unnormalised, the cross product's length is twice the triangle's area: that is the weight.
        const Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    if (skipped > 0) {
        Log::Error("RecalculateNormals: skipped ", skipped, " triangle(s) naming a vertex outside the ",
                   vertices.size(), " vertices");
    }
    for (Vec3& n : normals) {
        const float length = glm::length(n);
        n = length > MIN_NORMAL_LENGTH ? n / length : Vec3(0.0f);
    }
    return normals;
}
