/*
 * Checks that normals worked out from triangles agree with the winding, and that a mesh guards its
 * index data. Shared corners must get a smooth normal, while the box's faces and the flat strip
 * must keep flat ones. The front of a triangle is the side from which its corners run clockwise.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/mesh_shapes.h"

namespace {

// A cube of eight shared corners, two clockwise-from-outside triangles per face, each face split
// along a different diagonal: smooth normals must not depend on the split.
Mesh SharedCornerCube() {
    Mesh mesh;
    std::vector<Vec3> corners;
    // Bits 0, 1 and 2 of i choose the sign of x, y and z, so corner 5 is (1, -1, 1).
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
    mesh.SetVertices(corners);
    const uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<uint32_t> triangles;
    for (int f = 0; f < 6; ++f) {
        const uint32_t* q = faces[f];
        // Wind each triangle so it faces away from the centre, whatever order the corners came in.
        auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
            const Vec3 n = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
            // The cube is centred on the origin, so the sum of the three corners points outwards;
            // a cross product against it means the winding must be swapped.
            if (glm::dot(n, corners[a] + corners[b] + corners[c]) < 0.0f) std::swap(b, c);
            triangles.insert(triangles.end(), {a, b, c});
        };
        if (f % 2 == 0) {
            add(q[0], q[1], q[2]);
            add(q[0], q[2], q[3]);
        } else {
            add(q[0], q[1], q[3]);
            add(q[1], q[2], q[3]);
        }
    }
    mesh.SetTriangles(triangles);
    return mesh;
}

}  // namespace

TEST(MeshNormals, SharedCubeCornersPointDiagonallyOutwards) {
    Mesh cube = SharedCornerCube();
    cube.RecalculateNormals();
    ASSERT_EQ(cube.Normals().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // A corner may have one triangle on a face, with a 90 degree angle, or two of 45 degrees
        // each. The three faces must still pull equally, or the normal would lean away from the
        // diagonal.
        const Vec3 expected = glm::normalize(cube.Vertices()[i]);
        EXPECT_NEAR(glm::length(cube.Normals()[i] - expected), 0.0f, 1e-5f);
    }
}

TEST(MeshNormals, BoxFacesKeepTheirOwnNormals) {
    MeshPtr box = MeshShapes::Box({2.0f, 1.0f, 3.0f});
    // A copy, since the recalculation replaces the mesh's own normals.
    const std::vector<Vec3> authored = box->Normals();
    box->RecalculateNormals();
    ASSERT_EQ(box->Normals().size(), authored.size());
    for (size_t i = 0; i < authored.size(); ++i) {
        EXPECT_NEAR(glm::length(box->Normals()[i] - authored[i]), 0.0f, 1e-5f) << "vertex " << i << ": winding and normal disagree";
    }
}

TEST(MeshNormals, FlatStripIsFlatEverywhere) {
    // A bending strip in the x-y plane, wound clockwise as seen from -z (the camera side).
    Mesh strip;
    std::vector<Vec3> vertices;
    std::vector<uint32_t> triangles;
    for (int i = 0; i < 6; ++i) {
        const float x = static_cast<float>(i), y = 0.3f * static_cast<float>(i * i);
        vertices.push_back({x, y, 0.0f});
        vertices.push_back({x, y + 0.5f, 0.0f});
        if (i > 0) {
            const uint32_t a = static_cast<uint32_t>(2 * (i - 1));
            // Even indices are the lower edge and odd ones the upper, so the first step adds 0, 1,
            // 2 and 1, 3, 2, both facing -z.
            triangles.insert(triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    strip.SetVertices(vertices);
    strip.SetTriangles(triangles);
    strip.RecalculateNormals();
    for (const Vec3& n : strip.Normals()) EXPECT_NEAR(glm::length(n - Vec3(0, 0, -1)), 0.0f, 1e-5f);
}

TEST(MeshData, BoundsAndRefusedTriangles) {
    Mesh mesh;
    mesh.SetVertices({{-1, 0, 2}, {3, 4, 2}, {0, -2, 6}});
    // The corners span (-1, -2, 2) to (3, 4, 6); the extents are half that size.
    EXPECT_EQ(mesh.GetBounds().center, Vec3(1, 1, 4));
    EXPECT_EQ(mesh.GetBounds().extents, Vec3(2, 3, 2));
    const uint64_t version = mesh.Version();
    mesh.SetTriangles({0, 1, 3});   // index 3 does not exist
    EXPECT_TRUE(mesh.Triangles().empty());
    EXPECT_EQ(mesh.Version(), version) << "a refused change must not make the renderer upload";
    mesh.SetTriangles({0, 1, 2});
    EXPECT_GT(mesh.Version(), version);
}
