/*
 * Checks the tube mesh built around a polyline: where its corners lie, how they are joined into
 * triangles, and what happens when a point has no direction. A line goes through GenerateMesh with
 * the two constants below, and the result is compared with hand-worked positions or with rules
 * that hold for any shape. The tests share one vertex layout, four per line point: right at depth,
 * right, left, left at depth. Vertex v therefore belongs to point v / 4, and many of the fixed
 * indices below rely on that order.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/drawing/line_renderer_extensions.h"
#include "tests/support/expect_near.h"

namespace {

// The width is centred on the line, 0.05 to either side.
constexpr float WIDTH = 0.1f;   // what the pencil gives its line
// The depth is not centred: it runs from the line's own z towards +z.
constexpr float DEPTH = 0.2f;   // what the pencil asks for

// Adds a label to a failure. The shared helper is called with a leading :: because an unqualified
// name would find this function first.
void ExpectNear(const Vec3& got, const Vec3& expected, const char* what, float tolerance = 1e-6f) {
    SCOPED_TRACE(what);
    ::ExpectNear(got, expected, tolerance);
}

// False for NaN as well as for both infinities.
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void ExpectAllFinite(const MeshData& mesh) {
    for (size_t i = 0; i < mesh.vertices.size(); ++i) EXPECT_TRUE(Finite(mesh.vertices[i])) << "vertex " << i;
    for (size_t i = 0; i < mesh.normals.size(); ++i) EXPECT_TRUE(Finite(mesh.normals[i])) << "normal " << i;
}

}  // namespace

TEST(LineMesh, TwoPointLineIsTheDocumentedTube) {
    const std::vector<Vec3> line = {{0, 0, 0}, {1, 0, 0}};
    const MeshData mesh = LineRendererExtensions::GenerateMesh(line, WIDTH, DEPTH);

    // Heading along +x, left is +y, so right is y = -0.05. The first row surrounds the start and
    // the second the end.
    const std::vector<Vec3> expected = {
        {0, -0.05f, 0.2f}, {0, -0.05f, 0}, {0, 0.05f, 0}, {0, 0.05f, 0.2f},
        {1, -0.05f, 0.2f}, {1, -0.05f, 0}, {1, 0.05f, 0}, {1, 0.05f, 0.2f},
    };
    ASSERT_EQ(mesh.vertices.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(mesh.vertices[i], expected[i], "vertex");
    }
    // Two triangles per face, in the order depth, right, front, left. The two ends stay open. The
    // exact order matters because it fixes the winding: for 0, 4, 3 the cross product of the two
    // edges leaving 0 points to +z, out of the tube.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 4, 3, 4, 7, 3, 0, 5, 4, 1, 5, 0,
                                                1, 6, 5, 2, 6, 1, 3, 7, 6, 6, 2, 3}));
    ASSERT_EQ(mesh.normals.size(), expected.size());
}

TEST(LineMesh, FourVerticesPerPointAndTwentyFourIndicesPerSegment) {
    struct Case { const char* what; std::vector<Vec3> line; size_t vertices; size_t indices; };
    // For n points that makes 4n vertices and 24(n - 1) indices, from four faces of two triangles
    // per segment. Five points give 20 and 96.
    const Case cases[] = {
        {"two points", {{0, 0, 0}, {1, 0, 0}}, 8, 24},
        {"three points", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 12, 48},
        {"five points", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 3, 0}}, 20, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MeshData mesh = LineRendererExtensions::GenerateMesh(c.line, WIDTH, DEPTH);
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        EXPECT_EQ(mesh.normals.size(), c.vertices);
        EXPECT_EQ(mesh.triangles.size(), c.indices);
        // The second segment is the first one shifted by one vertex block.
        for (size_t i = 24; i < mesh.triangles.size(); ++i) EXPECT_EQ(mesh.triangles[i], mesh.triangles[i - 24] + 4);
    }
}

// Smooth normals must be unit length and lean out of the tube at every corner: a flipped winding,
// a lost weight or a normal taken from the wrong face would point one of them inward.
TEST(LineMesh, NormalsAreUnitAndPointOutOfTheTube) {
    struct Case { const char* what; std::vector<Vec3> line; };
    const Case cases[] = {
        {"along +x", {{0, 0, 0}, {1, 0, 0}}},
        {"along -x", {{0, 0, 0}, {-1, 0, 0}}},
        {"straight up", {{0, 0, 0}, {0, 1, 0}}},
        {"diagonal, off the origin", {{2, 3, 0.5f}, {3, 4.5f, 0.5f}}},
        {"right-angle corner", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
        {"zigzag", {{0, 0, 0}, {0.5f, 0.4f, 0}, {1, 0, 0}, {1.5f, 0.4f, 0}, {2, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MeshData mesh = LineRendererExtensions::GenerateMesh(c.line, WIDTH, DEPTH);
        for (size_t v = 0; v < mesh.vertices.size(); ++v) {
            SCOPED_TRACE(v);
            // The middle of the cross-section, half the depth behind the line point. An outward
            // normal has a positive dot product with the step from here to its corner.
            const Vec3 centre = c.line[v / 4] + Vec3(0, 0, DEPTH * 0.5f);
            EXPECT_NEAR(glm::length(mesh.normals[v]), 1.0f, 1e-5f);
            EXPECT_GT(glm::dot(mesh.normals[v], mesh.vertices[v] - centre), 0.0f);
        }
    }
}

TEST(LineMesh, StraightVerticalLinePutsItsSidesOnX) {
    // With dx = 0 a side direction worked out from the slope dy / dx would divide by zero. Heading
    // up, left is -x.
    const std::vector<Vec3> line = {{0, 0, 0}, {0, 1, 0}};
    const MeshData mesh = LineRendererExtensions::GenerateMesh(line, WIDTH, DEPTH);
    ExpectNear(mesh.vertices[0], {0.05f, 0, 0.2f}, "right, at depth");
    ExpectNear(mesh.vertices[1], {0.05f, 0, 0}, "right");
    ExpectNear(mesh.vertices[2], {-0.05f, 0, 0}, "left");
    ExpectNear(mesh.vertices[3], {-0.05f, 0, 0.2f}, "left, at depth");
    ExpectNear(mesh.vertices[5], {0.05f, 1, 0}, "right at the far end");
    ExpectAllFinite(mesh);
}

// The bend at an inner point follows the sum of the raw segments, so the long segment dominates.
TEST(LineMesh, InnerPointLeansTowardsItsLongerSegment) {
    const std::vector<Vec3> line = {{0, 0, 0}, {10, 0, 0}, {10, 1, 0}};
    const MeshData mesh = LineRendererExtensions::GenerateMesh(line, WIDTH, DEPTH);
    // Left minus right side of point 1; read back at x = 10, so only good to a few float steps.
    const Vec3 left = (mesh.vertices[6] - mesh.vertices[5]) / WIDTH;
    // The segments (10, 0, 0) and (0, 1, 0) add up to (10, 1, 0), whose left is (-1, 10, 0).
    // Normalising the segments before adding them would give an even 45 degree bend instead.
    ExpectNear(left, glm::normalize(Vec3(-1, 10, 0)), "left side of the bend", 1e-4f);
}

TEST(LineMesh, PointsWithoutDirectionCollapseWithoutNaN) {
    const Vec3 p(1, 2, 0);
    const Vec3 back(0, 0, DEPTH);
    {
        SCOPED_TRACE("coincident end points");
        // The only segment is zero, and normalising it would give NaN. The width shrinks to
        // nothing while the depth stays, so vertices coincide in pairs and the index count is
        // unchanged.
        const std::vector<Vec3> line = {p, p};
        const MeshData mesh = LineRendererExtensions::GenerateMesh(line, WIDTH, DEPTH);
        ExpectAllFinite(mesh);
        for (int k = 0; k < 2; ++k) {
            ExpectNear(mesh.vertices[4 * k + 0], p + back, "at depth");
            ExpectNear(mesh.vertices[4 * k + 1], p, "front");
            ExpectNear(mesh.vertices[4 * k + 2], p, "front");
            ExpectNear(mesh.vertices[4 * k + 3], p + back, "at depth");
        }
        EXPECT_EQ(mesh.triangles.size(), 24u);
    }
    {
        SCOPED_TRACE("a stroke doubling back on itself");
        // At the middle point the segments p and -p cancel out. The end points have one segment
        // each and so still have a direction.
        const std::vector<Vec3> line = {{0, 0, 0}, p, {0, 0, 0}};
        const MeshData mesh = LineRendererExtensions::GenerateMesh(line, WIDTH, DEPTH);
        ExpectAllFinite(mesh);
        ExpectNear(mesh.vertices[4], p + back, "turning point collapses");
        ExpectNear(mesh.vertices[6], p, "turning point collapses");
        EXPECT_NEAR(glm::length(mesh.normals[0]), 1.0f, 1e-5f) << "the ends keep their width";
    }
    {
        SCOPED_TRACE("a repeated inner point");
        // Both copies of p keep a direction, since the zero segment between them adds nothing: (1,
        // 2, 0) for the first, (2, 0, 0) for the second. Repeated points are not merged, hence 4 *
        // 4 vertices.
        const std::vector<Vec3> line = {{0, 0, 0}, p, p, {3, 2, 0}};
        const MeshData mesh = LineRendererExtensions::GenerateMesh(line, WIDTH, DEPTH);
        ExpectAllFinite(mesh);
        EXPECT_EQ(mesh.vertices.size(), 16u);
    }
}
