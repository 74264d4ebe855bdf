#pragma once
// Ray tests for the shapes colliders are made of, worked out exactly instead of by Bullet's
// convex cast (which is approximate and several times slower): boxes, spheres, capsules and
// compounds of them; any other shape goes to Bullet's own test.
//
// Semantics, as Bullet's ray test had them for these shapes:
// - a hit is reported to the callback through addSingleResult (normal in world space) when its
//   fraction along from -> to is below the callback's m_closestHitFraction;
// - a compound's hits carry the child's index as LocalShapeInfo::m_triangleIndex (shape part
//   -1); a single shape's carry no shape info;
// - a ray that starts inside (or on) a shape does not hit it.
#include <btBulletCollisionCommon.h>

namespace engine::physics_internal {

// The first entry of the local ray a + t d (t in [0, 1]) into the shape; false for a miss or a
// start inside. `normal` is the local outward normal there.
bool RayBoxLocal(const btVector3& half, const btVector3& a, const btVector3& d, btScalar& t, btVector3& normal);
bool RaySphereLocal(btScalar radius, const btVector3& a, const btVector3& d, btScalar& t, btVector3& normal);
// A capsule of `radius` around the segment from -halfHeight to +halfHeight on `axis` (0, 1, 2).
bool RayCapsuleLocal(btScalar radius, btScalar halfHeight, int axis, const btVector3& a, const btVector3& d,
                     btScalar& t, btVector3& normal);

// btCollisionWorld::rayTest with the exact tests above.
void ExactRayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& callback);

}  // namespace engine::physics_internal
