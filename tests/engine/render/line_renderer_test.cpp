/*
 * Checks the line from its points to its mesh: which points simplification keeps, how the
 * component's point list shrinks and grows, and how the strip built from it turns towards the eye.
 * SimplifyPolyline returns indices of kept points, while the component's Simplify replaces its own
 * positions.
 */
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "engine/render/render_frame.h"
#include "engine/scene/scene.h"

TEST(LineSimplify, KeepsAndDropsTheRightPoints) {
    struct Case { const char* what; std::vector<Vec3> points; float tolerance; std::vector<size_t> kept; };
    // In the fifth case the peak is kept first; point 1 is then 0.35 from the line between start
    // and peak, over the 0.3 tolerance, so it stays too. The line that doubles back shows that
    // distance is measured to the segment: its middle point lies on the endless line but 1 unit
    // past the end.
    const Case cases[] = {
        {"collinear inner points go", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0.01f, {0, 3}},
        {"a corner stays", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.01f, {0, 1, 2}},
        {"a bump exactly at the tolerance goes", {{0, 0, 0}, {1, 0.1f, 0}, {2, 0, 0}}, 0.1f, {0, 2}},
        {"a bump just over it stays", {{0, 0, 0}, {1, 0.11f, 0}, {2, 0, 0}}, 0.1f, {0, 1, 2}},
        {"the farthest point is kept first, then each side", {{0, 0, 0}, {1, 0.5f, 0}, {2, 2, 0}, {3, 0.5f, 0}, {4, 0, 0}}, 0.3f,
         {0, 1, 2, 3, 4}},
        {"small wiggles go, the big bend stays", {{0, 0, 0}, {1, 0.52f, 0}, {2, 1, 0}, {3, 0.48f, 0}, {4, 0, 0}}, 0.1f, {0, 2, 4}},
        {"depth counts as well as height", {{0, 0, 0}, {1, 0, 0.5f}, {2, 0, 0}}, 0.1f, {0, 1, 2}},
        {"a line that doubles back keeps its far end", {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}, 0.1f, {0, 1, 2}},
        {"two points stay two", {{0, 0, 0}, {0, 0, 0}}, 1.0f, {0, 1}},
        {"one point stays", {{1, 2, 3}}, 1.0f, {0}},
        {"no points", {}, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SimplifyPolyline(c.points, c.tolerance), c.kept);
    }
}

TEST(LineRendererPoints, SimplifyAndCountKeepTheLineInOrder) {
    Scene scene;
    auto* line = scene.CreateGameObject("Pencil")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}});
    line->Simplify(0.01f);
    EXPECT_EQ(line->Positions(), (std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}));
    line->SetPositionCount(4);
    EXPECT_EQ(line->GetPosition(3), Vec3(2, 1, 0)) << "new points start at the last one";
    line->SetPositionCount(0);
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST(LineStrip, FacesTheCameraAndFollowsTheWidthCurve) {
    Scene scene;
    GameObject* pencil = scene.CreateGameObject("Pencil");
    pencil->GetTransform().SetPosition({0, 1, 5});
    auto* line = pencil->AddComponent<LineRenderer>();
    line->SetUseWorldSpace(false);
    line->SetStartWidth(0.2f);
    line->SetWidthCurve(Curve::Linear(0.0f, 1.0f, 1.0f, 0.5f));
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});

    Mesh strip;
    const Vec3 eye(1, 1, -5);
    FrameBuilder::BuildLineStrip(*line, eye, strip);
    ASSERT_EQ(strip.VertexCount(), 6u);
    // Each point gives two vertices, and each of the two segments two triangles: 2 * 2 * 3 = 12
    // indices.
    ASSERT_EQ(strip.Triangles().size(), 12u);
    // The start width scales the curve, which falls from 1 to 0.5 along the line: 0.2 * 0.75 =
    // 0.15 in the middle.
    const float widths[] = {0.2f, 0.15f, 0.1f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Vec3 a = strip.Vertices()[2 * i], b = strip.Vertices()[2 * i + 1];
        EXPECT_NEAR(glm::length(a - b), widths[i], 1e-5f);
        const Vec3 centre = (a + b) * 0.5f;
        EXPECT_NEAR(glm::length(centre - Vec3(static_cast<float>(i), 1, 5)), 0.0f, 1e-5f) << "local points follow the object";
        EXPECT_NEAR(glm::dot(glm::normalize(a - b), glm::normalize(eye - centre)), 0.0f, 1e-5f) << "the strip faces the camera";
    }
}
