/*
 * Checks that SplinePlacer fills its object with copies spaced along a spline. Each test adds the
 * component to a fence, runs one frame, and then inspects the fence's children. The template is a
 * builder function, so a copy is whatever it creates under the parent it is given.
 */
#include "toolkit/gameplay/spline_placer.h"

#include "tests/toolkit/gameplay/tween_fixture.h"

using QVGameplay::DirectionVector;
using QVGameplay::Spline;
using QVGameplay::SplinePlacer;

namespace {

// Parents the post to the object it is given, which lets the tests find the copies as children of
// the fence.
GameObject* BuildPost(Scene& scene, Transform* parent) { return scene.CreateGameObject("Post", parent); }

struct SplinePlacerTest : TweenFixture {
    GameObject* path = scene.CreateGameObject("Path");
    Spline* spline = path->AddComponent<Spline>();
};

}  // namespace

// Copy i stands at i / density of the way, for each i below density. At 3.5 that makes four
// copies, the last at 1 + 9 / 3.5, about 3.57. At 3 the end point x = 4 gets none, and zero or
// less places nothing.
TEST_F(SplinePlacerTest, DensityGivesTheNumberOfCopiesAlongTheSpline) {
    struct Case { float density; std::vector<float> x; };
    // The default spline runs from x = 1 to x = 4 at an even speed.
    const Case cases[] = {
        {3.0f, {1, 2, 3}},
        {3.5f, {1, 1 + 3 / 3.5f, 1 + 6 / 3.5f, 1 + 9 / 3.5f}},
        {1.0f, {1}},
        {0.0f, {}},
        {-2.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.density);
        GameObject* fence = scene.CreateGameObject("Fence");
        fence->AddComponent<SplinePlacer>(spline, c.density, BuildPost);
        Frame();
        const std::vector<Transform*>& posts = fence->GetTransform().Children();
        // The loop indexes both lists together, so a different count has to stop the test first.
        ASSERT_EQ(posts.size(), c.x.size());
        for (size_t i = 0; i < posts.size(); ++i) EXPECT_NEAR(posts[i]->Position().x, c.x[i], 1e-4f);
    }
}

TEST_F(SplinePlacerTest, FacingCopiesLookAlongTheSplineWhereverThePlacerStands) {
    GameObject* fence = scene.CreateGameObject("Fence");
    // The fence stands well off the spline, so a facing worked out from the fence's own position
    // would turn away from the x axis.
    fence->GetTransform().SetPosition(Vec3(0, 0, 20));
    fence->AddComponent<SplinePlacer>(spline, 2.0f, BuildPost, true, DirectionVector::UP);
    Frame();
    for (Transform* post : fence->GetTransform().Children()) {
        EXPECT_NEAR(post->Forward().x, 1.0f, 1e-4f);
        EXPECT_NEAR(post->Up().y, 1.0f, 1e-4f);
    }
}

// An infinite density would ask for copies without end, so it is refused like a missing spline or
// template. Every message names the object, so the faulty one can be found in the scene.
TEST_F(SplinePlacerTest, MissingSplineOrTemplateIsReportedAndNothingIsPlaced) {
    struct Case { const char* what; bool withSpline; bool withTemplate; float density; const char* message; };
    const Case cases[] = {
        {"no spline", false, true, 3.0f, "Spline is null"},
        {"no template", true, false, 3.0f, "Object to spawn on spline is null"},
        {"endless density", true, true, INFINITY, "density inf refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        GameObject* fence = scene.CreateGameObject("Fence");
        fence->AddComponent<SplinePlacer>(c.withSpline ? spline : nullptr, c.density,
                                          c.withTemplate ? TemplateBuilder(BuildPost) : TemplateBuilder());
        Frame();
        EXPECT_TRUE(log.ContainsError(c.message));
        EXPECT_TRUE(log.ContainsError("\"Fence\""));
        EXPECT_EQ(fence->GetTransform().ChildCount(), 0u);
    }
}
