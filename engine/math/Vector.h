/*
 * Value types for positions and directions, with the arithmetic that the quaternion and matrix
 * code is built on. Operators work component by component, and the static helpers combine them
 * with the scalar functions of Mathf. Helpers that divide by a length first test for one near zero
 * and return a defined result, such as the zero vector from Normalized. Plain operator/ has no
 * such test, so its callers must make their own.
 */
#pragma once
// Vector2 and Vector3 (single precision). World axes: x right, y up, z forward.
#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact comparison without tolerance: values that differ only by rounding are unequal.
  bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vector2& o) const { return !(*this == o); }
  float Length() const { return std::sqrt(x * x + y * y); }
  float SqrLength() const { return x * x + y * y; }
  Vector2 Normalized() const {
    float l = Length();
    // A vector no longer than 1e-6 becomes zero, so the result has length 1 or 0, never something
    // between.
    return l > Mathf::Epsilon ? *this / l : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
  }
  // Shortens v to at most maxLength, keeping its direction.
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float l = v.Length();
    // For (3, 4) and maxLength 2.5 the factor is 2.5 / 5, giving (1.5, 2). The test l > 0 avoids
    // dividing by zero when maxLength is negative.
    return l > maxLength && l > 0 ? v * (maxLength / l) : v;
  }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const Vector3& o) const { return !(*this == o); }
  // No range check: an index other than 0 or 1 selects z.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrLength() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    float l = Length();
    // A NaN length fails this comparison too and yields the zero vector. Quaternion::AngleAxis and
    // LookRotation rely on the zero result to detect an unusable direction.
    return l > Mathf::Epsilon ? *this / l : Vector3{};
  }
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Algebraic cross product: Cross(Right, Up) = Forward, Cross(Forward, Right) = Up.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    // Swapping the arguments flips the sign of the result, which would mirror the axes that
    // Quaternion::LookRotation builds.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Length(); }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
  }
  // t outside [0, 1] extrapolates: 1.5 ends half the distance beyond b.
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float l = d.Length();
    // Returning target itself makes the last step land exactly instead of circling it through
    // rounding. From a distance of 10 with maxDelta 3, the point moves 3 and 7 remain; a negative
    // maxDelta moves it away.
    if (l <= maxDelta || l < Mathf::Epsilon) return target;
    return current + d / l * maxDelta;
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float l = v.Length();
    return l > maxLength && l > 0 ? v * (maxLength / l) : v;
  }
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float n2 = normal.SqrLength();
    // The normal need not be unit, since the division by its squared length corrects for it. For v
    // = (1, 1, 0) and normal (0, 2, 0) the factor is 2 / 4, leaving (1, 0, 0). Normals shorter
    // than about 0.001 leave v unchanged.
    if (n2 < Mathf::Epsilon) return v;
    return v - normal * (Dot(v, normal) / n2);
  }
  // Unsigned angle in degrees between two directions.
  static float Angle(const Vector3& a, const Vector3& b) {
    float d = std::sqrt(a.SqrLength() * b.SqrLength());
    if (d < 1e-15f) return 0.0f;
    // Rounding can carry the quotient just past 1 for parallel vectors, where Acos would return
    // NaN, hence the clamp.
    return Mathf::Acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Signed angle from `from` to `to` about `axis`. With axis = up, a direction to the right of
  // forward gives a positive angle (a positive turn about up moves forward towards right).
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // Only the sign of s is used, so axis may have any length. Forward to Right about Up gives s =
    // 1 and +90, and the reverse gives -90. When s is 0, as for exactly opposite directions, the
    // angle stays positive.
    float s = Dot(axis, Cross(from, to));
    return s < 0 ? -a : a;
  }
};
// A free function because the left operand is a float, which cannot carry a member operator.
inline Vector3 operator*(float s, const Vector3& v) { return v * s; }
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << "(" << v.x << ", " << v.y << ")"; }

}  // namespace engine
