#pragma once
// Conversions between engine math and Bullet math. Both use the same algebra (Hamilton
// quaternions, v' = q v q*), so values map one to one.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine::physics_internal {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakeBt(const Quaternion& q, const Vector3& p) { return btTransform(ToBt(q), ToBt(p)); }
inline btTransform IdentityBt() { return btTransform::getIdentity(); }

inline bool IsFinite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
inline bool IsFinite(const btTransform& t) {
  const btMatrix3x3& b = t.getBasis();
  return IsFinite(t.getOrigin()) && IsFinite(b.getRow(0)) && IsFinite(b.getRow(1)) && IsFinite(b.getRow(2));
}

// True when two transforms differ by less than `eps` in position and in rotation.
inline bool NearlyEqual(const btTransform& a, const btTransform& b, float eps = 1e-5f) {
  if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < eps;
}

}  // namespace engine::physics_internal
