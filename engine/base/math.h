// Math: the vector types of the whole game (glm underneath) and the scalar and rotation helpers
// that gameplay code reaches for. World axes: x right, y up, z forward (the depth the stages are
// laid along). Angles given to and returned by these helpers are in degrees.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Mathf {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;
constexpr float EPSILON = 1e-6f;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);           // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value); // clamped; 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float SmoothStep(float from, float to, float t); // Hermite ease between from and to
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);   // shortest signed difference, degrees
bool Approximately(float a, float b);
float Sign(float value);                         // 1 for zero and positive, -1 for negative

Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float Distance(const Vec3& a, const Vec3& b);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
float Angle(const Vec3& from, const Vec3& to);   // unsigned, degrees

}  // namespace Mathf

namespace Rotation {

Quat Identity();
// The rotation that turns +z onto forward and keeps +y as close to up as it can.
// A zero forward gives the identity; forward parallel to up picks another up.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Euler angles in degrees, applied z first, then x, then y (roll, pitch, yaw).
Quat Euler(const Vec3& degrees);
Quat Euler(float x, float y, float z);
Vec3 EulerAngles(const Quat& q);                 // each in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
float Angle(const Quat& a, const Quat& b);       // degrees between two rotations
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat FromToRotation(const Vec3& from, const Vec3& to);

}  // namespace Rotation
