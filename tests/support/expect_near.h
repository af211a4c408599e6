// ExpectNear for vectors: compares axis by axis, so a failure names the axis that is off.
#pragma once
#include <gtest/gtest.h>

#include "engine/base/math.h"

inline void ExpectNear(const Vec3& got, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.z, expected.z, tolerance);
}
