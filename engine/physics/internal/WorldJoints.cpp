// Bullet constraints for joints.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

using namespace physics_internal;

namespace {
// A rotation whose columns are x, y = z × x and z, built from a main and a secondary direction:
// the main one becomes column `mainColumn` (0 x or 2 z), the secondary is made perpendicular.
btMatrix3x3 Basis(btVector3 main, btVector3 secondary, int mainColumn) {
  main.normalize();
  secondary -= main * main.dot(secondary);
  if (secondary.length2() < 1e-8f) {
    btVector3 p, q;
    btPlaneSpace1(main, p, q);
    secondary = p;
  }
  secondary.normalize();
  btVector3 x, y, z;
  if (mainColumn == 0) {  // x = main, z = secondary
    x = main;
    z = secondary;
  } else {  // z = main, x = secondary
    z = main;
    x = secondary;
  }
  y = z.cross(x);
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

btTransform JointFrame(const JointDesc& d, const Vector3& scale) {
  btVector3 origin = ToBt(Vector3::Scale(d.anchor, scale));
  btVector3 axis = ToBt(d.axis);
  switch (d.kind) {
    case JointDesc::Kind::Fixed:
      return btTransform(btMatrix3x3::getIdentity(), origin);
    case JointDesc::Kind::Hinge: {  // Bullet's hinge turns about the frame's z axis
      btVector3 p, q;
      btPlaneSpace1(axis.normalized(), p, q);
      return btTransform(Basis(axis, p, 2), origin);
    }
    case JointDesc::Kind::ConeTwist:  // twist about x, swing 1 about z (the swing axis), swing 2 about y
      return btTransform(Basis(axis, ToBt(d.secondaryAxis), 0), origin);
  }
  return btTransform(btMatrix3x3::getIdentity(), origin);
}
}  // namespace

void PhysicsWorld::Impl::BuildJoint(JointEntry& j) {
  j.dirty = false;
  DropConstraint(j);
  Joint* joint = j.joint;
  Rigidbody* own = joint->GetComponent<Rigidbody>();
  Rigidbody* other = joint->connectedBody_.get();
  if (!own || !other || own == other) {
    if (!j.warned) {
      const char* why = !own     ? "its object has no Rigidbody"
                        : !other ? "its connected body is missing or destroyed"
                                 : "it connects a body to itself";
      Log::Warning(Str(joint->TypeName(), " on '", joint->gameObject()->name, "': ", why, "; the joint does nothing"));
      j.warned = true;
    }
    return;
  }
  BodyEntry* a = own->entry_;
  BodyEntry* b = other->entry_;
  if (!a || !b || !a->inWorld || !b->inWorld) return;  // waits for both bodies
  JointDesc d = joint->Describe();
  if (!j.haveRest) {
    Pose pa = WorldPose(own->transform());
    Pose pb = WorldPose(other->transform());
    j.restA = JointFrame(d, Abs(pa.scale));
    j.restB = MakeBt(pb.rotation, pb.position).inverse() * MakeBt(pa.rotation, pa.position) * j.restA;
    j.haveRest = true;
  }
  btTransform fa = a->frame.inverse() * j.restA;
  btTransform fb = b->frame.inverse() * j.restB;
  std::unique_ptr<btTypedConstraint> c;
  switch (d.kind) {
    case JointDesc::Kind::Fixed:
      c = std::make_unique<btFixedConstraint>(*a->body, *b->body, fa, fb);
      break;
    case JointDesc::Kind::Hinge: {
      auto h = std::make_unique<btHingeConstraint>(*a->body, *b->body, fa, fb, false);
      // Bullet's hinge angle is A's turn relative to B about the axis, as our limits are.
      if (d.useLimits) h->setLimit(d.minAngle * Mathf::Deg2Rad, d.maxAngle * Mathf::Deg2Rad);
      c = std::move(h);
      break;
    }
    case JointDesc::Kind::ConeTwist: {
      // Bullet's twist limit is symmetric: centre the frame on the middle of [low, high].
      float mid = (d.lowTwist + d.highTwist) * 0.5f * Mathf::Deg2Rad;
      float span = (d.highTwist - d.lowTwist) * 0.5f * Mathf::Deg2Rad;
      btTransform centred = fa * btTransform(btQuaternion(btVector3(1, 0, 0), -mid));
      auto ct = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, centred, fb);
      ct->setLimit(d.swing1 * Mathf::Deg2Rad, d.swing2 * Mathf::Deg2Rad, span);
      c = std::move(ct);
      break;
    }
  }
  dynamics.addConstraint(c.get(), !d.enableCollision);
  a->body->activate(true);
  b->body->activate(true);
  j.constraint = std::move(c);
  j.a = a;
  j.b = b;
  a->joints.push_back(&j);
  b->joints.push_back(&j);
}

void PhysicsWorld::Impl::DropConstraint(JointEntry& j) {
  if (!j.constraint) return;
  dynamics.removeConstraint(j.constraint.get());
  j.constraint.reset();
  for (BodyEntry* b : {j.a, j.b})
    if (b) b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), &j), b->joints.end());
  j.a = j.b = nullptr;
}

}  // namespace engine
