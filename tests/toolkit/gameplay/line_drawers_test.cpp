/*
 * Checks that splines and movement patterns become line renderers with the right points in world
 * space. The drawers create their lines themselves, so a test adds one to an object, runs a frame
 * and reads the points back through WorldPositions. Owners and parents are moved on purpose, which
 * exposes a point left in the wrong space. Bad input must leave no points behind, and where an
 * error is expected it must be logged.
 */
#include "engine/render/line_renderer.h"
#include "tests/toolkit/gameplay/tween_fixture.h"
#include "toolkit/gameplay/pattern_drawer.h"
#include "toolkit/gameplay/pattern_movement.h"
#include "toolkit/gameplay/spline_drawer.h"

using QVGameplay::LineStyle;
using QVGameplay::PatternDrawer;
using QVGameplay::PatternMovement;
using QVGameplay::Spline;
using QVGameplay::SplineDrawer;

namespace {

struct LineDrawersTest : TweenFixture {
    GameObject* path = scene.CreateGameObject("Path");
    Spline* spline = path->AddComponent<Spline>();   // the default: (1,0,0) to (4,0,0), evenly

    // The fixed update runs before the frame, so a redraw made in either one is finished when the
    // test reads the line.
    void FixedStep() {
        scene.RunFixedUpdate();
        Frame();
    }
};

// A template whose line keeps its points local, to show the drawer converts into its space.
GameObject* LocalLine(Scene& scene, Transform* parent) {
    GameObject* o = scene.CreateGameObject("Authored", parent);
    o->AddComponent<LineRenderer>()->SetUseWorldSpace(false);
    return o;
}

}  // namespace

TEST_F(LineDrawersTest, SplineDrawerSamplesAccuracyPlusOnePointsInTheWorld) {
    path->GetTransform().SetPosition(Vec3(0, 0, 10));   // the spline's points are local to it
    const MaterialPtr ink = Material::Make(Colors::RED, false);
    // An accuracy of 4 cuts the curve into 4 parts and so gives 5 points. The x range 1 to 4 is
    // then sampled every 0.75: 1, 1.75, 2.5, 3.25 and 4.
    SplineDrawer* drawer = path->AddComponent<SplineDrawer>(spline, LineStyle{{}, ink, Curve::Constant(0.5f)}, 4.0f);
    Frame();
    ASSERT_NE(drawer->LineRender(), nullptr);
    EXPECT_EQ(drawer->LineRender()->GetGameObject().Name(), "LineRender");
    EXPECT_EQ(drawer->LineRender()->SharedMaterial(), ink);
    EXPECT_FLOAT_EQ(drawer->LineRender()->WidthCurve().Evaluate(0.3f), 0.5f);
    const std::vector<Vec3> points = drawer->LineRender()->WorldPositions();
    ASSERT_EQ(points.size(), 5u);
    for (size_t k = 0; k < points.size(); ++k) {
        EXPECT_NEAR(points[k].x, 1.0f + 0.75f * static_cast<float>(k), 1e-4f);
        EXPECT_NEAR(points[k].z, 10.0f, 1e-4f);
    }
}

TEST_F(LineDrawersTest, SplineDrawerFollowsALiveSplineOnlyWhenAskedTo) {
    for (bool live : {false, true}) {
        SCOPED_TRACE(live ? "live" : "once");
        GameObject* owner = scene.CreateGameObject("Drawer");
        SplineDrawer* drawer = owner->AddComponent<SplineDrawer>(spline, LineStyle{LocalLine, {}, {}}, 100.0f, live);
        Frame();
        ASSERT_NE(drawer->LineRender(), nullptr);
        EXPECT_EQ(drawer->LineRender()->PositionCount(), 101);
        owner->GetTransform().SetPosition(Vec3(0, 5, 0));   // the clone's local points must follow the world
        spline->SetControlPoint(3, Vec3(4, 2, 0));
        FixedStep();
        const Vec3 last = drawer->LineRender()->WorldPositions().back();
        // The last control point was raised to y = 2. A live line is drawn again and ends there
        // although its owner now stands at y = 5; a line drawn once keeps its old local points and
        // is carried up to 5 with the owner.
        EXPECT_NEAR(last.y, live ? 2.0f : 5.0f, 1e-4f);
        // The spline is shared by both passes, so it goes back to its first shape before the next
        // drawer samples it.
        spline->SetControlPoint(3, Vec3(4, 0, 0));
    }
}

TEST_F(LineDrawersTest, SplineDrawerRefusesWhatWouldNotDraw) {
    struct Case { const char* what; bool spline; float accuracy; const char* error; size_t points; };
    const Case cases[] = {
        {"no spline", false, 100.0f, "Spline is null (SplineDrawer on \"Drawer\")", 0},
        {"accuracy not a number", true, NAN, "accuracy nan refused", 0},
        {"accuracy that would fill memory", true, 1e12f, "accuracy 1e+12 refused", 0},
        {"negative accuracy draws nothing", true, -1.0f, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        GameObject* owner = scene.CreateGameObject("Drawer");
        // The drawer is live, so the refusal has to hold in the later update as well as at the
        // start. An accuracy of 1e12 would otherwise ask for that many points each time.
        SplineDrawer* drawer = owner->AddComponent<SplineDrawer>(c.spline ? spline : nullptr, LineStyle{}, c.accuracy, true);
        FixedStep();
        if (c.error) {
            EXPECT_TRUE(log.ContainsError(c.error));
        }
        // A refused drawer may have no line at all, which counts as zero points just like an empty
        // one.
        const size_t drawn = drawer->LineRender() ? drawer->LineRender()->Positions().size() : 0;
        EXPECT_EQ(drawn, c.points);
    }
}

TEST_F(LineDrawersTest, PatternDrawerDrawsEachPositionMovementInItsParentsSpace) {
    GameObject* parent = scene.CreateGameObject("Platform");
    // The platform's height of 3 should appear in every expected point, since a movement's
    // positions are relative to the mover's parent.
    parent->GetTransform().SetPosition(Vec3(0, 3, 0));
    GameObject* mover = scene.CreateGameObject("Mover", &parent->GetTransform());
    PatternMovement::Def slide;
    slide.type = PatternMovement::TYPE::POSITION;
    slide.initial = Vec3(-1, 0, 0);
    slide.end = Vec3(1, 0, 0);
    slide.duration = 1.0f;
    // The rotation sits between the two position movements, so the second line being the lift
    // proves it was left out and not merely drawn last.
    PatternMovement::Def turn = slide;
    turn.type = PatternMovement::TYPE::ROTATION;
    PatternMovement::Def lift = slide;
    lift.end = Vec3(0, 2, 0);
    mover->AddComponent<PatternMovement>(slide);
    mover->AddComponent<PatternMovement>(turn);
    mover->AddComponent<PatternMovement>(lift);
    mover->AddComponent<PatternDrawer>();
    Frame();
    const std::vector<Transform*>& lines = mover->GetTransform().Children();
    ASSERT_EQ(lines.size(), 2u) << "one line per position movement";
    const std::vector<Vec3> first = lines[0]->GetGameObject().GetComponent<LineRenderer>()->WorldPositions();
    const std::vector<Vec3> second = lines[1]->GetGameObject().GetComponent<LineRenderer>()->WorldPositions();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], Vec3(-1, 3, 0));
    EXPECT_EQ(first[1], Vec3(1, 3, 0));
    // The lift ends at (0, 2, 0) in the platform's space, which is (0, 5, 0) in the world.
    EXPECT_EQ(second[1], Vec3(0, 5, 0));
}
