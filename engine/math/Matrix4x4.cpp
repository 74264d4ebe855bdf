/*
 * Builds, combines and inverts the matrices that place objects and project them to clip space. The
 * builders start from the identity or a zeroed matrix and fill in single elements; TRS and View
 * both build on Rotate, and LookAt turns its target into a rotation for View. Determinant and
 * Inverse share one set of 2x2 minors computed in double precision. Apart from SetColumn, the
 * methods leave the matrix they are called on unchanged and return new values.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Matrix4x4 Matrix4x4::Identity() {
  Matrix4x4 r;
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
  Matrix4x4 r = Identity();
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  // Same rotation as Quaternion * Vector3 (the quaternion need not be exactly unit).
  Quaternion n = q.Normalized();
  // The formulas below hold only for a unit quaternion, and Normalized has also turned a zero or
  // non-finite one into the identity. A turn of 90 degrees about up has y = w = 0.7071, so r(0, 2)
  // = 1 and r(2, 2) = 0: forward maps to right.
  float x = n.x, y = n.y, z = n.z, w = n.w;
  Matrix4x4 r = Identity();
  r(0, 0) = 1 - 2 * (y * y + z * z);
  r(0, 1) = 2 * (x * y - w * z);
  r(0, 2) = 2 * (x * z + w * y);
  r(1, 0) = 2 * (x * y + w * z);
  r(1, 1) = 1 - 2 * (x * x + z * z);
  r(1, 2) = 2 * (y * z - w * x);
  r(2, 0) = 2 * (x * z - w * y);
  r(2, 1) = 2 * (y * z + w * x);
  r(2, 2) = 1 - 2 * (x * x + y * y);
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
  Matrix4x4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  // The matrix started as all zeros, so this element must be set for points to keep w = 1.
  r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  Matrix4x4 r = Rotate(q);
  // Column k is the image of axis k, so scaling the columns equals Rotate(q) * Scale(s). Scaling
  // the rows instead would apply the scale after the rotation.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= s.x;
    r(row, 1) *= s.y;
    r(row, 2) *= s.z;
  }
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::View(const Vector3& position, const Quaternion& rotation) {
  // Inverse of a rigid pose: transposed rotation, then the rotated-back translation.
  Matrix4x4 r = Rotate(rotation).Transposed();
  // Moving by the negated, rotated-back position puts the eye at the origin. With no rotation and
  // an eye at (0, 0, -10), m[14] becomes 10, so the world origin lies at depth 10.
  Vector3 t = r.MultiplyVector(position);
  r.m[3] = r.m[7] = r.m[11] = 0.0f;
  r.m[12] = -t.x;
  r.m[13] = -t.y;
  r.m[14] = -t.z;
  r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
  Vector3 dir = target - eye;
  Quaternion q =
      dir.SqrLength() > Mathf::Epsilon * Mathf::Epsilon ? Quaternion::LookRotation(dir, up) : Quaternion::Identity();
  return View(eye, q);
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  float t = Mathf::Tan(fovYDegrees * 0.5f * Mathf::Deg2Rad);
  // Written as a negated list of demands so that a NaN field of view or aspect, which fails every
  // comparison, also ends in the identity. A field of view of 0 gives t = 0 and is caught here
  // before the division.
  if (!(std::isfinite(t) && t > 0 && aspect > 0 && std::isfinite(aspect) && zFar != zNear)) return Identity();
  float f = 1.0f / t;
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // With zNear = 1 and zFar = 3 these two elements are 2 and -3: depth 1 gives -1 / 1 = -1 and
  // depth 3 gives 3 / 3 = 1 after the divide by w.
  r(2, 2) = (zFar + zNear) / (zFar - zNear);
  r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  r(3, 2) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  if (right == left || top == bottom || zFar == zNear) return Identity();
  Matrix4x4 r = Identity();
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (zFar - zNear);
  // The offsets centre the box. For left = 0 and right = 800 the scale is 1/400 and the offset -1,
  // so x = 0 maps to -1 and x = 800 to 1.
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

// c must be 0 to 3; c = 3 writes m[12] to m[15], the translation column.
void Matrix4x4::SetColumn(int c, const Vector4& v) {
  m[c * 4] = v.x;
  m[c * 4 + 1] = v.y;
  m[c * 4 + 2] = v.z;
  m[c * 4 + 3] = v.w;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, c);
      r(row, c) = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Exact comparison, so a matrix holding a NaN is unequal even to itself. IsIdentity is the test
// with a tolerance.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
  for (int i = 0; i < 16; ++i)
    if (m[i] != o.m[i]) return false;
  return true;
}

Matrix4x4 Matrix4x4::Transposed() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) r(c, row) = (*this)(row, c);
  return r;
}

namespace {
// 2x2 minors of the top two rows (s) and the bottom two rows (c), shared by the determinant
// and the inverse (Laplace expansion along the row pairs).
struct Minors {
  // Both arrays list the column pairs in the order 01, 02, 03, 12, 13, 23. Det and Inverse index
  // by that order, so it must not change on its own.
  double s[6], c[6];
  explicit Minors(const Matrix4x4& a) {
    auto e = [&](int r, int col) { return static_cast<double>(a(r, col)); };
    s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
  }
  // Each top minor is multiplied by the bottom minor of the two remaining columns, with the sign
  // of that column split. For the identity only s[0] and c[5] are non-zero, both 1, which gives 1.
  double Det() const { return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0]; }
};
}  // namespace

// Rounded to float only here, so Scale(1e-20, 1e-20, 1e-20) reads 0 while Inverse, which tests the
// double, still succeeds.
float Matrix4x4::Determinant() const { return static_cast<float>(Minors(*this).Det()); }

Matrix4x4 Matrix4x4::Inverse(bool* ok) const {
  // Cleared first so that each early return below reports failure.
  if (ok) *ok = false;
  Minors mi(*this);
  double det = mi.Det();
  if (det == 0.0 || !std::isfinite(det)) return Zero();
  const double* s = mi.s;
  const double* c = mi.c;
  auto e = [&](int r, int col) { return static_cast<double>((*this)(r, col)); };
  double b[4][4];
  // b is the transposed cofactor matrix. Its first two columns use the bottom minors c and its
  // last two the top minors s; dividing by the determinant then gives the inverse.
  b[0][0] = e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3];
  b[0][1] = -e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3];
  b[0][2] = e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3];
  b[0][3] = -e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3];
  b[1][0] = -e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1];
  b[1][1] = e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1];
  b[1][2] = -e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1];
  b[1][3] = e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1];
  b[2][0] = e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0];
  b[2][1] = -e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0];
  b[2][2] = e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0];
  b[2][3] = -e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0];
  b[3][0] = -e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0];
  b[3][1] = e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0];
  b[3][2] = -e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0];
  b[3][3] = e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0];
  Matrix4x4 r;
  double inv = 1.0 / det;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      double v = b[row][col] * inv;
      // A determinant that passed the test above can still be so small that 1 / det overflows. The
      // partly filled r is then dropped and ok stays false.
      if (!std::isfinite(v)) return Zero();
      r(row, col) = static_cast<float>(v);
    }
  if (ok) *ok = true;
  return r;
}

bool Matrix4x4::IsIdentity(float epsilon) const {
  Matrix4x4 id = Identity();
  for (int i = 0; i < 16; ++i)
    if (std::fabs(m[i] - id.m[i]) > epsilon) return false;
  return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector4 v = *this * Vector4(p.x, p.y, p.z, 1.0f);
  if (v.w == 0.0f) return {v.x, v.y, v.z};
  return {v.x / v.w, v.y / v.w, v.z / v.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  // Scale still applies, so a unit direction sent through Scale(2, 2, 2) comes back with length 2.
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

}  // namespace engine
