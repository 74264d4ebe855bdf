#pragma once
// Matrix4x4: a 4x4 single-precision matrix stored column-major (m[column * 4 + row]), the
// layout OpenGL ES takes without transposing. Vectors are columns: a point p is transformed
// as M * (p, 1), so in A * B the transform B applies first.
//
// Conventions follow the rest of engine/math (left-handed, x right, y up, z forward):
// - camera (view) space has x right, y up and the camera looking along +z, so the depth of a
//   point in front of the camera is positive;
// - Perspective() and Ortho() map view depth near..far to clip depth -1..+1 (the clip space
//   OpenGL ES expects); a perspective clip w equals the view depth.
// Degenerate input is never an exception: Inverse() of a singular matrix returns the zero
// matrix (and reports it through `ok`); Perspective()/Ortho() with a zero-sized volume return
// the identity.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

struct Matrix4x4 {
  float m[16] = {0};  // column-major

  constexpr Matrix4x4() = default;

  static Matrix4x4 Identity();
  static Matrix4x4 Zero() { return Matrix4x4(); }
  static Matrix4x4 Translate(const Vector3& t);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& s);
  // Translation * Rotation * Scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);

  // World -> view matrix of an eye at `position` turned by `rotation` (scale ignored): the
  // inverse of TRS(position, rotation, 1).
  static Matrix4x4 View(const Vector3& position, const Quaternion& rotation);
  // World -> view matrix of an eye at `eye` looking at `target` (up as close to `up` as the
  // direction allows). A target at the eye keeps the eye looking along +z.
  static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::Up());
  // Perspective projection: vertical field of view in degrees, aspect = width / height.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  // Orthographic projection of the view box [left, right] x [bottom, top] x [zNear, zFar].
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }
  Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
  Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
  void SetColumn(int c, const Vector4& v);

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(const Vector4& v) const;
  bool operator==(const Matrix4x4& o) const;
  bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

  Matrix4x4 Transposed() const;
  float Determinant() const;
  // General inverse (cofactors). A singular or non-finite matrix gives the zero matrix and
  // sets *ok to false.
  Matrix4x4 Inverse(bool* ok = nullptr) const;
  bool IsIdentity(float epsilon = 1e-6f) const;

  // Full projective transform of a point: (x, y, z, 1) then divides by w. A w of zero keeps
  // the undivided x, y, z (points on the eye plane have no finite image).
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform of a point (ignores the bottom row): rotation/scale then translation.
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  // Transforms a direction (no translation).
  Vector3 MultiplyVector(const Vector3& v) const;

  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace engine
