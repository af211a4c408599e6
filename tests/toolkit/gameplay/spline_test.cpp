/*
 * Pins down the geometry of Spline, a chain of cubic Bezier curves in which neighbours share an
 * anchor. Points are numbered anchor, handle, handle, anchor, so n curves need 3n + 1 points and
 * every third one is an anchor. Edits go through SetControlPoint, which moves related handles
 * according to the anchor's mode and the loop setting. Evaluation then works in local or world
 * space and by raw parameter or arc length. Most points lie on the x axis, so expected results can
 * be worked out by hand.
 */
#include "toolkit/gameplay/spline.h"

#include "tests/toolkit/gameplay/tween_fixture.h"

using QVGameplay::Spline;
using Mode = Spline::BezierControlPointMode;

namespace {

// Compares by distance and not by component, and prints both points on failure, which a plain true
// or false would not.
testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    if (glm::length(actual - expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Two straight curves along x, 0 to 3 and 3 to 6; the handles either side of anchor 3 differ in length.
const std::vector<Vec3> TWO_CURVES = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(3, 0, 0),
                                      Vec3(5, 0, 0), Vec3(5.5f, 0, 0), Vec3(6, 0, 0)};

struct SplineTest : testing::Test {
    Scene scene;
    GameObject* object = scene.CreateGameObject("Path");
    Spline* spline = object->AddComponent<Spline>();
};

}  // namespace

// The four points are evenly spaced from x = 1 to x = 4, so x is simply 1 + 3t and the length is
// 3.
TEST_F(SplineTest, DefaultSplineIsOneStraightCurve) {
    EXPECT_EQ(spline->CurveCount(), 1);
    EXPECT_EQ(spline->ControlPointCount(), 4);
    EXPECT_TRUE(Near(spline->GetPoint(0.0f), Vec3(1, 0, 0)));
    EXPECT_TRUE(Near(spline->GetPoint(0.5f), Vec3(2.5f, 0, 0)));
    EXPECT_TRUE(Near(spline->GetPoint(1.0f), Vec3(4, 0, 0)));
    EXPECT_NEAR(spline->GetLengthApproximately(0.0f, 1.0f, 100.0f), 3.0f, 1e-4f);
}

// The whole is 4 long. By parameter, t = 0.5 is the joint at x = 1. By arc length, 0.25 * 4 = 1
// gives that same joint and 0.5 * 4 = 2 gives x = 2. Parameters outside 0 to 1 hold the nearest
// end.
TEST_F(SplineTest, PointsAlongSeveralCurvesInLocalOrWorldSpaceAndByArcLength) {
    // A first curve 1 long and a second 3 long, so that half the parameter is a quarter of the length.
    // Evenly spaced handles keep each curve's speed steady.
    ASSERT_TRUE(spline->SetPoints({Vec3(0, 0, 0), Vec3(1 / 3.0f, 0, 0), Vec3(2 / 3.0f, 0, 0), Vec3(1, 0, 0),
                                   Vec3(2, 0, 0), Vec3(3, 0, 0), Vec3(4, 0, 0)}));
    object->GetTransform().SetPosition(Vec3(10, 0, 0));
    struct Case { const char* what; bool world; bool distributed; float t; Vec3 point; };
    const Case cases[] = {
        {"start", false, false, 0.0f, Vec3(0, 0, 0)},
        {"the joint at half the parameter", false, false, 0.5f, Vec3(1, 0, 0)},
        {"the end", false, false, 1.0f, Vec3(4, 0, 0)},
        {"past the end holds the last point", false, false, 1.5f, Vec3(4, 0, 0)},
        {"before the start holds the first point", false, false, -0.5f, Vec3(0, 0, 0)},
        {"world space adds the object's place", true, false, 0.5f, Vec3(11, 0, 0)},
        {"the joint at a quarter of the length", false, true, 0.25f, Vec3(1, 0, 0)},
        {"half of the length", false, true, 0.5f, Vec3(2, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings stay on the spline between cases, so each case sets them both.
        spline->SetInWorldSpace(c.world);
        spline->SetDistributedEvaluation(c.distributed);
        EXPECT_TRUE(Near(spline->GetPoint(c.t), c.point, 2e-3f));
    }
}

TEST_F(SplineTest, MovingAnAnchorCarriesItsHandles) {
    ASSERT_TRUE(spline->SetPoints(TWO_CURVES));
    // The anchor moves up by 2, and the handles on either side, points 2 and 4, move by the same
    // amount and keep their offsets.
    spline->SetControlPoint(3, Vec3(3, 2, 0));
    EXPECT_TRUE(Near(spline->GetControlPoint(2), Vec3(2, 2, 0)));
    EXPECT_TRUE(Near(spline->GetControlPoint(4), Vec3(5, 2, 0)));
    EXPECT_TRUE(Near(spline->GetControlPoint(1), Vec3(1, 0, 0))) << "other handles stay";
}

// Handle 2 goes to 1 above the anchor at (3, 0, 0), so its opposite belongs straight below.
// Mirrored copies the length of 1, giving y = -1. Aligned keeps the opposite handle's own length,
// 5 - 3 = 2, giving y = -2.
TEST_F(SplineTest, HandleModeDecidesWhereTheOppositeHandleGoes) {
    struct Case { const char* what; Mode mode; Vec3 opposite; };
    const Case cases[] = {
        {"free leaves it", Mode::Free, Vec3(5, 0, 0)},
        {"mirrored puts it opposite at the same length", Mode::Mirrored, Vec3(3, -1, 0)},
        {"aligned turns it in line and keeps its length of 2", Mode::Aligned, Vec3(3, -2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the points, since the case before has moved the handles.
        ASSERT_TRUE(spline->SetPoints(TWO_CURVES));
        spline->SetControlPointMode(3, c.mode);
        spline->SetControlPoint(2, Vec3(3, 1, 0));
        // The mode belongs to the anchor and is shared by its handles, so setting it through point
        // 3 reads back through point 4.
        EXPECT_EQ(spline->GetControlPointMode(4), c.mode);
        EXPECT_TRUE(Near(spline->GetControlPoint(4), c.opposite));
    }
}

// In a loop, points 0 and 6 act as one anchor, with points 1 and 5 as its two handles. Moving
// either the anchor or a handle must therefore update the far end of the list as well.
TEST_F(SplineTest, LoopedSplineKeepsItsEndsTogether) {
    ASSERT_TRUE(spline->SetPoints(TWO_CURVES));
    spline->SetControlPointMode(0, Mode::Mirrored);
    spline->SetLoop(true);
    EXPECT_TRUE(Near(spline->GetControlPoint(6), Vec3(0, 0, 0))) << "looping joins the last anchor to the first";
    EXPECT_EQ(spline->GetControlPointMode(6), Mode::Mirrored);
    // The last handle lies at x = 5.5, and mirroring it through the joined anchor at 0 gives -5.5.
    EXPECT_TRUE(Near(spline->GetControlPoint(1), Vec3(-5.5f, 0, 0))) << "mirrors the last handle across the join";
    spline->SetControlPoint(0, Vec3(0, 1, 0));
    EXPECT_TRUE(Near(spline->GetControlPoint(6), Vec3(0, 1, 0)));
    EXPECT_TRUE(Near(spline->GetControlPoint(1), Vec3(-5.5f, 1, 0)));
    EXPECT_TRUE(Near(spline->GetControlPoint(5), Vec3(5.5f, 1, 0)));
    spline->SetControlPoint(1, Vec3(1, 2, 0));
    // The anchor is now at (0, 1, 0), so the mirror of (1, 2, 0) is twice the anchor minus the
    // handle, (-1, 0, 0).
    EXPECT_TRUE(Near(spline->GetControlPoint(5), Vec3(-1, 0, 0))) << "mirrored across the joined anchor";
}

// Control points stay local even in world-space mode. Writing a world position back while joining
// the ends would shift the anchor by the object's 10, and evaluation would then add that 10 again.
TEST_F(SplineTest, LoopingAWorldSpaceSplineLeavesItsFirstAnchorInPlace) {
    ASSERT_TRUE(spline->SetPoints(TWO_CURVES));
    object->GetTransform().SetPosition(Vec3(10, 0, 0));
    spline->SetInWorldSpace(true);
    spline->SetLoop(true);
    EXPECT_TRUE(Near(spline->GetControlPoint(0), Vec3(0, 0, 0)));
    EXPECT_TRUE(Near(spline->GetPoint(1.0f), Vec3(10, 0, 0)));
}

TEST_F(SplineTest, AddingAPointSplitsACurveAtItsMiddle) {
    // The new anchor lands at t = 0.5 of the old curve, x = 2.5, with a handle 1 to each side at
    // 1.5 and 3.5. The old end becomes point 6.
    spline->AddPointAtIndex(1);
    ASSERT_EQ(spline->CurveCount(), 2);
    EXPECT_TRUE(Near(spline->GetControlPoint(2), Vec3(1.5f, 0, 0)));
    EXPECT_TRUE(Near(spline->GetControlPoint(3), Vec3(2.5f, 0, 0)));
    EXPECT_TRUE(Near(spline->GetControlPoint(4), Vec3(3.5f, 0, 0)));
    EXPECT_TRUE(Near(spline->GetControlPoint(6), Vec3(4, 0, 0)));
    // With two curves the anchors are 0 to 2. Index 0 has no curve before it, and 3 and -1 lie
    // outside the list.
    for (int k : {0, 3, -1}) {
        spline->AddPointAtIndex(k);
        EXPECT_EQ(spline->CurveCount(), 2) << "index " << k << " adds nothing";
    }
}

// The step is 1 / accuracy held between 0.001 and 0.2. An accuracy of 2 would give 0.5 and becomes
// 0.2, while 2000 would give 0.0005 and becomes 0.001. Zero and negative values take the largest
// step, so there is no division by zero and no step backwards.
TEST(SplineStep, StepSizeFollowsAccuracyWithinLimits) {
    struct Case { float accuracy; float step; };
    const Case cases[] = {{100, 0.01f}, {2, 0.2f}, {2000, 0.001f}, {0, 0.2f}, {-5, 0.2f}, {10, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accuracy);
        EXPECT_FLOAT_EQ(Spline::AccuracyToStepSize(c.accuracy), c.step);
    }
}

// Both ends are held to the range 0 to 1 first, so a span wholly outside it, such as 1.5 to 2,
// shrinks to nothing.
TEST_F(SplineTest, LengthOfAnEmptyOrOutOfRangeSpanIsZero) {
    for (const auto& [from, to] : {std::pair{0.5f, 0.5f}, {1.5f, 1.5f}, {1.5f, 2.0f}, {-2.0f, -1.0f}}) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        EXPECT_EQ(spline->GetLengthApproximately(from, to, 100.0f), 0.0f);
    }
    // Half of the default spline's length of 3, and positive although the span is given backwards.
    EXPECT_NEAR(spline->GetLengthApproximately(1.0f, 0.5f, 100.0f), 1.5f, 1e-4f) << "the ends in either order";
}

TEST_F(SplineTest, ClosestPointAndDirectionDoNotDependOnWhereTheObjectStands) {
    float t = 0.0f;
    EXPECT_TRUE(Near(spline->FindClosestPoint(Vec3(2.5f, 3, 0), t, 100.0f), Vec3(2.5f, 0, 0), 2e-2f));
    // An accuracy of 100 means steps of 0.01, so the parameter found is allowed to be just over
    // one step out.
    EXPECT_NEAR(t, 0.5f, 0.011f);
    object->GetTransform().SetPosition(Vec3(0, 0, 7));
    // A velocity is a direction, so moving the object must not add its position to the result.
    // Only its rotation counts, and a quarter turn about y takes x to -z.
    EXPECT_TRUE(Near(glm::normalize(spline->GetVelocity(0.3f)), Vec3(1, 0, 0)));
    spline->SetInWorldSpace(true);
    object->GetTransform().SetRotation(Rotation::Euler(0, 90, 0));
    EXPECT_TRUE(Near(glm::normalize(spline->GetVelocity(0.3f)), Vec3(0, 0, -1))) << "turned with the object";
}

TEST_F(SplineTest, PointListsOfNoWholeCurveAreRefused) {
    LogCapture log;
    // None of these counts has the form 3n + 1 with at least one curve, as 4 and 7 do.
    for (size_t count : {0u, 1u, 3u, 5u, 6u}) {
        SCOPED_TRACE(count);
        // The refused points all lie at (9, 9, 9), so a list that was partly taken over would
        // shift the midpoint checked below.
        EXPECT_FALSE(spline->SetPoints(std::vector<Vec3>(count, Vec3(9, 9, 9))));
        EXPECT_TRUE(log.ContainsError("Spline on \"Path\""));
        EXPECT_EQ(spline->CurveCount(), 1);
        EXPECT_TRUE(Near(spline->GetPoint(0.5f), Vec3(2.5f, 0, 0))) << "the old points are kept";
    }
    EXPECT_TRUE(spline->SetPoints(TWO_CURVES));
    EXPECT_EQ(spline->GetControlPointMode(6), Mode::Free) << "one mode per anchor";
    // Seven points are numbered 0 to 6, so 7 is the first index out of range.
    spline->SetControlPoint(7, Vec3(0));
    EXPECT_TRUE(log.ContainsError("control point 7"));
}
