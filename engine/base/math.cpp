/*
 * Implements the scalar, vector and rotation helpers as pure functions that share no state. The
 * wrapping helpers build on Repeat, and Repeat and the interpolations on Clamp, while the rotation
 * helpers convert degrees to radians on the way into glm and back on the way out. Degenerate input
 * such as a zero-length vector or an empty range is mostly caught first and given a plain result,
 * because dividing by it would spread NaN.
 */
#include "engine/base/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace Mathf {

// The lower bound is applied last, so it wins if the bounds are crossed: Clamp(5, 10, 0) gives 10.
float Clamp(float value, float min, float max) { return std::max(min, std::min(max, value)); }
int Clamp(int value, int min, int max) { return std::max(min, std::min(max, value)); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and lets callers compare for arrival exactly.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // floor rounds towards minus infinity, so negative input wraps upwards: Repeat(-30, 360) is
    // -30 + 360 = 330. The clamp absorbs rounding, which can still leave a result equal to length.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds a sawtooth of twice the length into a triangle wave: for t = 5 and length 3, Repeat
    // gives 5 and the result is 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. A difference of exactly 180
    // stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, but never falls below 8e-6, which governs for
    // values up to about 8; a purely relative test would fail near zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), EPSILON * 8.0f);
}

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 delta = target - current;
    const float distance = glm::length(delta);
    // The separate zero test matters when maxDistance is negative, where the first test fails and
    // the step would divide by zero.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    const float length = glm::length(v);
    if (length <= maxLength || length == 0.0f) return v;
    return v / length * maxLength;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    const float sqr = glm::dot(planeNormal, planeNormal);
    if (sqr < EPSILON) return v;
    // Dividing by the squared length means the normal need not be a unit vector.
    return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}

float Angle(const Vec3& from, const Vec3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    const float dot = Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * RAD2DEG;
}

}  // namespace Mathf

namespace Rotation {

Quat Identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::dot(forward, forward) < Mathf::EPSILON) return Identity();
    const Vec3 f = glm::normalize(forward);
    // The order of the operands sets the handedness: y cross z is +x, so the default up and a +z
    // forward give the identity. Swapping them would mirror the basis, which no quaternion can
    // represent.
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < Mathf::EPSILON) {
        // Looking straight along up: any right vector at right angles to forward will do.
        r = glm::cross(std::fabs(f.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    const glm::mat3 basis(r, u, f);  // columns: where x, y and z go
    return glm::normalize(glm::quat_cast(basis));
}

Quat Euler(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * Mathf::DEG2RAD, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(degrees.y * Mathf::DEG2RAD, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(degrees.z * Mathf::DEG2RAD, Vec3(0, 0, 1));
    // The rightmost factor acts first; EulerAngles relies on this exact order.
    return qy * qx * qz;
}

Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }

Vec3 EulerAngles(const Quat& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz, so m[2][1] (row 1, column 2) = -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = Mathf::Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Near x = ±90 degrees both arguments of each atan2 below approach zero, so yaw and roll can
    // no longer be told apart.
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // With no roll the first matrix column is (cos y, 0, -sin y), which is what the atan2
        // above reads.
        z = 0.0f;
    }
    auto wrap = [](float radians) { return Mathf::Repeat(radians * Mathf::RAD2DEG, 360.0f); };
    Vec3 result(wrap(x), wrap(y), wrap(z));
    for (int i = 0; i < 3; ++i) {
        // Brings values that round up to a full turn back to 0, including a 360 that Repeat may
        // return.
        if (result[i] >= 359.9999f) result[i] = 0.0f;
    }
    return result;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    if (glm::dot(axis, axis) < Mathf::EPSILON) return Identity();
    return glm::angleAxis(degrees * Mathf::DEG2RAD, glm::normalize(axis));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float dot = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Differences below
    // roughly 0.16 degrees are reported as exactly 0.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::RAD2DEG;
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Mathf::Clamp01(t)); }

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Completes the turn once Angle sees no difference, and keeps the division below from being by
    // zero.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap stops it from passing the target.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    if (glm::dot(from, from) < Mathf::EPSILON || glm::dot(to, to) < Mathf::EPSILON) return Identity();
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

}  // namespace Rotation
