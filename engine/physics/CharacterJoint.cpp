/*
 * Checks the twist and swing settings of a cone-twist joint and turns them into the JointDesc that
 * the physics world builds from. Each setter validates first, stores second and calls Changed()
 * last, so a rejected value leaves the stored setting and the live constraint as they were.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool CharacterJoint::CheckAngle(const char* what, float degrees, float lo, float hi) const {
  // Both ends are accepted: with [0, 180], the values 0 and 180 pass, while -1 and NaN are logged
  // and refused.
  if (std::isfinite(degrees) && degrees >= lo && degrees <= hi) return true;
  Log::Error(Str("CharacterJoint.", what, ": ", degrees, " is outside [", lo, ", ", hi, "]; ignored on '",
                 gameObject() ? gameObject()->name : "?", "'"));
  return false;
}

void CharacterJoint::set_swingAxis(const Vector3& a) {
  // The length is compared squared, so 1e-12 refuses axes shorter than about 1e-6; an accepted
  // axis is stored without being normalised.
  if (!a.IsFinite() || a.SqrLength() < 1e-12f) {
    Log::Error(Str("CharacterJoint.swingAxis: zero or non-finite axis ignored on '",
                   gameObject() ? gameObject()->name : "?", "'"));
    return;
  }
  swingAxis_ = a;
  Changed();
}

void CharacterJoint::set_lowTwistLimit(float degrees) {
  if (!CheckAngle("lowTwistLimit", degrees, -180, 180)) return;
  lowTwist_ = degrees;
  Changed();
}

void CharacterJoint::set_highTwistLimit(float degrees) {
  if (!CheckAngle("highTwistLimit", degrees, -180, 180)) return;
  highTwist_ = degrees;
  Changed();
}

void CharacterJoint::set_swing1Limit(float degrees) {
  if (!CheckAngle("swing1Limit", degrees, 0, 180)) return;
  swing1_ = degrees;
  Changed();
}

void CharacterJoint::set_swing2Limit(float degrees) {
  if (!CheckAngle("swing2Limit", degrees, 0, 180)) return;
  swing2_ = degrees;
  Changed();
}

JointDesc CharacterJoint::Describe() const {
  JointDesc d;
  d.kind = JointDesc::Kind::ConeTwist;
  d.anchor = anchor();
  d.axis = axis();
  d.secondaryAxis = swingAxis_;
  d.enableCollision = enableCollision();
  // Each twist setter checks its own value alone, so the pair may cross: low 90 with high 70 is
  // described as 70 to 90.
  d.lowTwist = std::min(lowTwist_, highTwist_);
  d.highTwist = std::max(lowTwist_, highTwist_);
  d.swing1 = swing1_;
  d.swing2 = swing2_;
  return d;
}

}  // namespace engine
