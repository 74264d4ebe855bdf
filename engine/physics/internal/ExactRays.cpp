/*
 * Casts a ray through Bullet's broadphase and solves boxes, spheres and capsules in closed form.
 * ExactRayTest hands the world a Broadphase callback, whose process gets each candidate object;
 * Exact moves the ray into the shape's space and picks the routine, and Report passes a near
 * enough hit to the caller's callback. The local direction is not normalised, so t is a fraction
 * of the whole ray and means the same in local and world space. The outputs of a shape routine
 * count only when it returned true.
 */
#include "engine/physics/internal/ExactRays.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::physics_internal {

bool RayBoxLocal(const btVector3& half, const btVector3& a, const btVector3& d, btScalar& t, btVector3& normal) {
  if (std::fabs(a.x()) <= half.x() && std::fabs(a.y()) <= half.y() && std::fabs(a.z()) <= half.z()) return false;
  // The ray is inside every slab seen so far for t in [lo, hi]. With half 1, a.x = -3 and d.x = 4,
  // the x slab gives t0 = 0.5 and t1 = 1, so lo becomes 0.5 and the normal will be -x.
  btScalar lo = 0, hi = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (std::fabs(a[i]) > half[i]) return false;  // parallel to this slab and outside it
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    // A negative direction meets the far face first, so order the two crossings.
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > lo) {
      lo = t0;
      axis = i;
    }
    hi = std::min(hi, t1);
    if (lo > hi) return false;
  }
  // Without an entered face there is no normal, and axis would index out of range.
  if (axis < 0) return false;
  t = lo;
  normal.setValue(0, 0, 0);
  normal[axis] = d[axis] > 0 ? -1 : 1;
  return true;
}

bool RaySphereLocal(btScalar radius, const btVector3& a, const btVector3& d, btScalar& t, btVector3& normal) {
  // Solves dd t^2 + 2 b t + c = 0, where the halved middle term removes the usual factors 4 and 2.
  // With radius 1, a = (-3,0,0) and d = (4,0,0): c = 8, b = -12, dd = 16, disc = 16 and t = (12 -
  // 4) / 16 = 0.5.
  btScalar c = a.dot(a) - radius * radius;
  if (c <= 0) return false;  // starts inside
  btScalar b = a.dot(d), dd = d.dot(d);
  // With c > 0 and b < 0 both roots are positive, so t needs no lower check. The dd test stops a
  // zero-length ray before the division.
  if (b >= 0 || dd <= 0) return false;  // moving away
  btScalar disc = b * b - dd * c;
  if (disc < 0) return false;
  t = (-b - std::sqrt(disc)) / dd;
  if (t > 1) return false;
  normal = (a + d * t).normalized();
  return true;
}

bool RayCapsuleLocal(btScalar radius, btScalar halfHeight, int axis, const btVector3& a, const btVector3& d,
                     btScalar& t, btVector3& normal) {
  // Start inside: within `radius` of the segment.
  btVector3 nearest(0, 0, 0);
  nearest[axis] = std::clamp(a[axis], -halfHeight, halfHeight);
  if ((a - nearest).length2() <= radius * radius) return false;
  bool found = false;
  // Larger than any accepted fraction (at most 1), so the first hit found replaces it.
  btScalar best = 2;
  // The side: the ray across the axis against a circle, kept where it lies between the caps.
  btVector3 a2 = a, d2 = d;
  a2[axis] = 0;
  d2[axis] = 0;
  btScalar A = d2.dot(d2), B = a2.dot(d2), C = a2.dot(a2) - radius * radius;
  // A near 0 is a ray along the axis and C <= 0 a start within the endless cylinder; either can
  // enter only through a cap.
  if (A > btScalar(1e-12) && C > 0 && B < 0) {
    btScalar disc = B * B - A * C;
    if (disc >= 0) {
      btScalar s = (-B - std::sqrt(disc)) / A;
      btScalar along = a[axis] + d[axis] * s;
      if (s <= 1 && std::fabs(along) <= halfHeight) {
        found = true;
        best = s;
        normal = (a2 + d2 * s).normalized();
      }
    }
  }
  // The caps: whole spheres (a hit on a sphere inside the capsule comes after the true entry).
  for (int end = -1; end <= 1; end += 2) {
    btVector3 centre(0, 0, 0);
    centre[axis] = end * halfHeight;
    btScalar s;
    btVector3 n;
    if (RaySphereLocal(radius, a - centre, d, s, n) && s < best) {
      found = true;
      best = s;
      normal = n;
    }
  }
  if (found) t = best;
  return found;
}

namespace {

// One analytic test of `shape` placed at `place`: false when the shape is of another kind.
bool Exact(const btCollisionShape* shape, const btTransform& place, const btVector3& from, const btVector3& to,
           btScalar& t, btVector3& worldNormal, bool& hit) {
  // Subtracting the two moved ends cancels the translation and leaves a pure direction.
  btVector3 a = place.invXform(from), d = place.invXform(to) - a, n;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = RayBoxLocal(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), a, d, t, n);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit = RaySphereLocal(static_cast<const btSphereShape*>(shape)->getRadius(), a, d, t, n);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* c = static_cast<const btCapsuleShape*>(shape);
      hit = RayCapsuleLocal(c->getRadius(), c->getHalfHeight(), c->getUpAxis(), a, d, t, n);
      break;
    }
    default:
      return false;
  }
  // A normal is a direction, so only the rotation applies.
  if (hit) worldNormal = place.getBasis() * n;
  return true;
}

// One child of another kind, a nested compound included, sends the whole compound to Bullet's
// test.
bool AllExact(const btCompoundShape& compound) {
  for (int i = 0; i < compound.getNumChildShapes(); ++i) switch (compound.getChildShape(i)->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
      case SPHERE_SHAPE_PROXYTYPE:
      case CAPSULE_SHAPE_PROXYTYPE:
        break;
      default:
        return false;
    }
  return true;
}

struct Broadphase : btBroadphaseRayCallback {
  btVector3 from, to;
  btTransform fromT, toT;
  btCollisionWorld::RayResultCallback& out;

  Broadphase(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& cb)
      : from(f), to(t), out(cb) {
    fromT.setIdentity();
    fromT.setOrigin(from);
    toT.setIdentity();
    toT.setOrigin(to);
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a huge inverse in place of a division by zero.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The direction has unit length, so this is the ray's length, where the broadphase walk ends.
    m_lambda_max = dir.dot(to - from);
  }

  void Report(btCollisionObject* o, int child, btScalar t, const btVector3& normal) {
    // Written as a negation so that a NaN fraction is dropped too.
    if (!(t < out.m_closestHitFraction)) return;
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    btCollisionWorld::LocalRayResult r(o, child >= 0 ? &info : nullptr, normal, t);
    out.addSingleResult(r, true);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // No hit can be nearer than fraction 0.
    if (out.m_closestHitFraction == btScalar(0)) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // Applies the callback's own filter; returning true skips just this object.
    if (!out.needsCollision(o->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& place = o->getWorldTransform();
    btScalar t = 0;
    btVector3 n;
    bool hit = false;
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE && AllExact(*static_cast<const btCompoundShape*>(shape))) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (Exact(compound->getChildShape(i), place * compound->getChildTransform(i), from, to, t, n, hit) && hit)
          Report(o, i, t, n);
    } else if (Exact(shape, place, from, to, t, n, hit)) {
      if (hit) Report(o, -1, t, n);
    } else {
      btCollisionWorld::rayTestSingle(fromT, toT, o, shape, place, out);
    }
    return true;
  }
};

}  // namespace

void ExactRayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& callback) {
  Broadphase cb(from, to, callback);
  world.getBroadphase()->rayTest(from, to, cb);
}

}  // namespace engine::physics_internal
