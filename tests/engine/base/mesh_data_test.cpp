#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/mesh_data.h"
#include "tests/support/expect_near.h"

// A fold: a small triangle facing +z and a large one facing +y share the edge 0-1. Each shared
// vertex leans towards the face whose corner there is wider; the others keep their own face's normal.
TEST(RecalculateNormals, WeighsSharedFacesByTheirAngleAtTheVertex) {
    const std::vector<Vec3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, -4}};
    const std::vector<int> triangles = {0, 2, 1,    // area 0.5, faces +z
                                        0, 1, 3};   // area 2, faces +y
    const std::vector<Vec3> normals = RecalculateNormals(vertices, triangles);
    ASSERT_EQ(normals.size(), 4u);
    ExpectNear(normals[0], glm::normalize(Vec3(0, 1, 1)));   // a right angle in both faces
    const float inFlat = 0.25f * Mathf::PI;                   // 45 degrees at vertex 1 in the +z face
    const float inLarge = std::acos(1.0f / std::sqrt(17.0f)); // about 76 degrees in the +y face
    ExpectNear(normals[1], glm::normalize(Vec3(0, inLarge, inFlat)));
    ExpectNear(normals[2], {0, 0, 1});
    ExpectNear(normals[3], {0, 1, 0});
}

TEST(RecalculateNormals, VerticesWithoutAFaceGetZeroNotNaN) {
    const std::vector<Vec3> vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}};
    const std::vector<int> triangles = {0, 1, 2};   // a sliver of no area; vertex 3 unused
    for (const Vec3& n : RecalculateNormals(vertices, triangles)) ExpectNear(n, {0, 0, 0});
}

TEST(RecalculateNormals, SkipsTrianglesOutsideTheVertexListAndSaysSo) {
    LogCapture log;
    const std::vector<Vec3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<int> triangles = {0, 1, 2, 0, 1, 3, -1, 1, 2, 0, 1};   // last triple incomplete
    const std::vector<Vec3> normals = RecalculateNormals(vertices, triangles);
    for (const Vec3& n : normals) ExpectNear(n, {0, 0, 1});
    EXPECT_TRUE(log.ContainsError("skipped 2 triangle(s)"));
}
