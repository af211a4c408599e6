#include "engine/base/mesh_data.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace {

// Below this length a summed normal is treated as no direction at all.
constexpr float MIN_NORMAL_LENGTH = 1e-12f;

// The angle between a and b, of lengths la and lb. A triangle's three corners share its three
// edge lengths, and an extruded stroke's side faces have right angles by the thousand: the
// cosine is exactly 0 there, and its arc cosine is known without asking.
float AngleBetween(const Vec3& a, const Vec3& b, float la, float lb) {
    static const float s_rightAngle = std::acos(0.0f);
    if (la < Mathf::EPSILON || lb < Mathf::EPSILON) return 0.0f;
    const float cosine = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return cosine == 0.0f ? s_rightAngle : std::acos(cosine);
}

template <class Index>
std::vector<Vec3> SmoothNormals(std::span<const Vec3> vertices, std::span<const Index> triangles) {
    std::vector<Vec3> normals(vertices.size(), Vec3(0.0f));
    const auto count = static_cast<long long>(vertices.size());
    size_t skipped = 0;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const long long a = static_cast<long long>(triangles[t]);
        const long long b = static_cast<long long>(triangles[t + 1]);
        const long long c = static_cast<long long>(triangles[t + 2]);
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++skipped;
            continue;
        }
        const Vec3 &pa = vertices[size_t(a)], &pb = vertices[size_t(b)], &pc = vertices[size_t(c)];
        const Vec3 ab = pb - pa, ac = pc - pa, bc = pc - pb;
        const Vec3 face = glm::cross(ab, ac);
        const float length = glm::length(face);
        if (length < MIN_NORMAL_LENGTH) continue;
        const Vec3 unit = face / length;
        // Reversed edges (pa - pb is exactly -(pb - pa)) have the same lengths to the last bit.
        const float lab = glm::length(ab), lac = glm::length(ac), lbc = glm::length(bc);
        normals[size_t(a)] += unit * AngleBetween(ab, ac, lab, lac);
        normals[size_t(b)] += unit * AngleBetween(bc, -ab, lbc, lab);
        normals[size_t(c)] += unit * AngleBetween(-ac, -bc, lac, lbc);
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

}  // namespace

std::vector<Vec3> RecalculateNormals(std::span<const Vec3> vertices, std::span<const int> triangles) {
    return SmoothNormals(vertices, triangles);
}

std::vector<Vec3> RecalculateNormals(std::span<const Vec3> vertices, std::span<const uint32_t> triangles) {
    return SmoothNormals(vertices, triangles);
}
