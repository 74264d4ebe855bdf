/*
 * Creates rotations, blends them and reads them back as angles. AngleAxis is the base for Euler
 * and for the half-turn case of FromToRotation, while LookRotation builds three perpendicular axes
 * and lets FromBasis convert them. Slerp and RotateTowards only choose a blend factor and leave
 * the work to SlerpUnclamped. Directions or axes too short to normalise lead to the identity
 * instead of a division by zero.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.Normalized();
  // Normalized returns either a unit vector or zero, so 0.5 merely tells the two apart.
  if (n.SqrLength() < 0.5f) return Identity();
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = Mathf::Sin(h);
  return {n.x * s, n.y * s, n.z * s, Mathf::Cos(h)};
}

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
  return AngleAxis(yaw, Vector3::Up()) * AngleAxis(pitch, Vector3::Right()) * AngleAxis(roll, Vector3::Forward());
}

namespace {
Quaternion FromBasis(const Vector3& xa, const Vector3& ya, const Vector3& za) {
  // Rotation matrix with columns xa, ya, za.
  float m00 = xa.x, m01 = ya.x, m02 = za.x;
  float m10 = xa.y, m11 = ya.y, m12 = za.y;
  float m20 = xa.z, m21 = ya.z, m22 = za.z;
  float tr = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes one component from a square root and divides the others by s, four times
  // that component. Choosing by the trace or the largest diagonal element keeps s away from zero.
  // A half turn about up has trace -1 and m11 = 1, so s = 4 and y = 1.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}
}  // namespace

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 z = forward.Normalized();
  if (z.SqrLength() < 0.5f) return Identity();
  // The order matters: Cross(Up, Forward) is Right. A zero up gives a zero product and takes the
  // fallback below.
  Vector3 xa = Vector3::Cross(up, z);
  if (xa.SqrLength() < 1e-10f) {
    // forward parallel to up: pick any perpendicular right axis
    xa = Vector3::Cross(std::fabs(z.y) > 0.9f ? Vector3::Forward() : Vector3::Up(), z);
    // Keeps the right axis at +x when looking straight up as well as straight down; Cross(Forward,
    // Up) alone would give -x.
    if (z.y > 0.9f) xa = -xa;
  }
  xa = xa.Normalized();
  Vector3 ya = Vector3::Cross(z, xa);
  return FromBasis(xa, ya, z);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return Identity();
  if (d < -0.999999f) {
    // Opposite directions leave the axis open, so one perpendicular to a is chosen. Up steps in
    // when a lies along Right and the first product vanishes.
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrLength() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Normalising (cross, 1 + dot) yields the half-angle quaternion without trigonometry. Right to
  // Up gives (0, 0, 1, 1), a turn of 90 degrees about forward.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(Dot(a, b));
  if (d > 1.0f) d = 1.0f;
  // Unit quaternions less than about 0.16 degrees apart count as equal, which makes RotateTowards
  // return its target exactly.
  return d > 0.999999f ? 0.0f : 2.0f * Mathf::Acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion b = bIn;
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Sin(th) approaches zero here, so a normalised linear blend replaces the division by it.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float th = Mathf::Acos(d);
  float s = Mathf::Sin(th);
  float wa = Mathf::Sin((1 - t) * th) / s, wb = Mathf::Sin(t * th) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= 0.0f) return to;
  // With 90 degrees to go and maxDegrees = 30, t is 1/3. The cap prevents overshoot, and a
  // negative maxDegrees turns away from the target.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::EulerAngles() const {
  Quaternion q = Normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  float m00 = 1 - 2 * (yy + zz);
  float m02 = 2 * (xz + wy);
  float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz), m12 = 2 * (yz - wx);
  float m20 = 2 * (xz - wy), m22 = 1 - 2 * (xx + yy);
  // Rounding can push the sine slightly past 1, for which Asin would return NaN.
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float pitch = Mathf::Asin(sx);
  float yaw, roll;
  if (std::fabs(sx) < 0.99999f) {
    yaw = Mathf::Atan2(m02, m22);
    roll = Mathf::Atan2(m10, m11);
  } else {
    // With pitch at about 90 degrees up or down, yaw and roll turn about the same axis, so the
    // whole turn is given to yaw.
    yaw = Mathf::Atan2(-m20, m00);
    roll = 0.0f;
  }
  return {Mathf::Repeat360(pitch * Mathf::Rad2Deg), Mathf::Repeat360(yaw * Mathf::Rad2Deg),
          Mathf::Repeat360(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f || !std::isfinite(l)) return Identity();
  return {x / l, y / l, z / l, w / l};
}

bool Quaternion::IsFinite() const {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

}  // namespace engine
