/*
 * Holds a hinge's limit switch and angle range and describes them for the physics world, with both
 * setters ending in Changed() so that a live joint is rebuilt.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void HingeJoint::set_useLimits(bool value) {
  useLimits_ = value;
  Changed();
}

void HingeJoint::set_limits(const JointLimits& l) {
  // Negating min <= max also refuses NaN in either field; equal ends such as [0, 0] pass.
  if (!(l.min <= l.max) || l.min < -180 || l.max > 180) {
    Log::Error(Str("HingeJoint.limits: [", l.min, ", ", l.max,
                   "] is not an ordered range within [-180, 180]; ignored on '",
                   gameObject() ? gameObject()->name : "?", "'"));
    return;
  }
  limits_ = l;
  Changed();
}

JointDesc HingeJoint::Describe() const {
  JointDesc d;
  d.kind = JointDesc::Kind::Hinge;
  d.anchor = anchor();
  d.axis = axis();
  d.enableCollision = enableCollision();
  d.useLimits = useLimits_;
  d.minAngle = limits_.min;
  d.maxAngle = limits_.max;
  return d;
}

}  // namespace engine
