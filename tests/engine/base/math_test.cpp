/*
 * Checks the scalar helpers and the rotation functions, with angles in degrees. Scalars run from a
 * table of computed and expected values. Rotations are mostly checked by turning a known vector
 * and comparing where it lands, which avoids depending on the sign of a quaternion.
 */
#include <gtest/gtest.h>

#include "engine/base/math.h"
#include "tests/support/expect_near.h"

TEST(Mathf, ScalarHelpers) {
    struct Case { const char* what; float got; float expected; };
    // The results are computed while the table is built, before the loop. SmoothStep at 0.25 is 3
    // * 0.0625 - 2 * 0.015625 = 0.15625. PingPong with length 2 repeats every 4, so 3 comes back
    // to 1 and 4.5 is 0.5 into the next pass.
    const Case cases[] = {
        {"lerp clamps above 1", Mathf::Lerp(0, 10, 1.5f), 10},
        {"lerp clamps below 0", Mathf::Lerp(0, 10, -1), 0},
        {"unclamped lerp extrapolates", Mathf::LerpUnclamped(0, 10, 1.5f), 15},
        {"move towards stops at the target", Mathf::MoveTowards(9, 10, 5), 10},
        {"move towards steps", Mathf::MoveTowards(0, 10, 3), 3},
        {"move towards steps down", Mathf::MoveTowards(0, -10, 3), -3},
        {"smooth step mid", Mathf::SmoothStep(0, 10, 0.5f), 5},
        {"smooth step eases", Mathf::SmoothStep(0, 1, 0.25f), 0.15625f},
        {"ping-pong going up", Mathf::PingPong(0.5f, 2), 0.5f},
        {"ping-pong coming back", Mathf::PingPong(3, 2), 1},
        {"ping-pong second pass", Mathf::PingPong(4.5f, 2), 0.5f},
        {"inverse lerp of equal ends", Mathf::InverseLerp(2, 2, 5), 0},
        {"delta angle wraps", Mathf::DeltaAngle(350, 10), 20},
        {"delta angle negative", Mathf::DeltaAngle(10, 350), -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.got, c.expected, 1e-5f);
    }
}

namespace {
void ExpectSameRotation(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the absolute value of the dot product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-4f);
}
}  // namespace

TEST(Rotation, EulerOrderAndRoundTrip) {
    // Yaw 90 turns forward (+z) to +x; pitch 90 turns it down to -y.
    ExpectNear(Rotation::Euler(0, 90, 0) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    ExpectNear(Rotation::Euler(90, 0, 0) * Vec3(0, 0, 1), Vec3(0, -1, 0));
    // z first, then x, then y: a rolled and pitched forward keeps pointing where pitch and yaw say.
    ExpectNear(Rotation::Euler(30, 45, 60) * Vec3(0, 0, 1), Rotation::Euler(30, 45, 0) * Vec3(0, 0, 1));

    // The angles must come back as written, so 300 and 270 may not return as -60 and -90. A pitch
    // of 89 is close to 90, where yaw and roll can no longer be told apart.
    const Vec3 angles[] = {{10, 20, 30}, {300, 45, 5}, {0, 270, 0}, {89, 10, 0}};
    for (const Vec3& a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z);
        ExpectNear(Rotation::EulerAngles(Rotation::Euler(a)), a, 1e-2f);
    }
}

TEST(Rotation, LookRotationPointsForwardAndKeepsUp) {
    const Quat q = Rotation::LookRotation(Vec3(1, 0, 1));
    ExpectNear(q * Vec3(0, 0, 1), glm::normalize(Vec3(1, 0, 1)));
    // Up stays exactly up here because the forward direction is horizontal.
    ExpectNear(q * Vec3(0, 1, 0), Vec3(0, 1, 0));
    ExpectSameRotation(Rotation::LookRotation(Vec3(0, 0, 5)), Rotation::Identity());
    // Zero forward and forward along up must not produce NaNs.
    ExpectSameRotation(Rotation::LookRotation(Vec3(0)), Rotation::Identity());
    const Quat down = Rotation::LookRotation(Vec3(0, -1, 0));
    ExpectNear(down * Vec3(0, 0, 1), Vec3(0, -1, 0));
}

TEST(Rotation, AngleAxisAndAngles) {
    ExpectNear(Rotation::AngleAxis(90, Vec3(0, 0, 1)) * Vec3(1, 0, 0), Vec3(0, 1, 0));
    EXPECT_NEAR(Rotation::Angle(Rotation::Identity(), Rotation::Euler(0, 30, 0)), 30.0f, 1e-3f);
    // The target is 90 degrees away, so the step of 30 limits the turn.
    EXPECT_NEAR(Rotation::Angle(Rotation::RotateTowards(Rotation::Identity(), Rotation::Euler(0, 90, 0), 30),
                                Rotation::Identity()),
                30.0f, 1e-2f);
}
