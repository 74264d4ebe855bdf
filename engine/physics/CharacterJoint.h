#pragma once
// CharacterJoint: a ball-and-socket joint with a twist about `axis` kept within
// [lowTwistLimit, highTwistLimit] and a swing kept within swing1Limit (about `swingAxis`) and
// swing2Limit (about the axis perpendicular to both). Degrees; the rest pose is zero. Twist
// limits lie in [-180, 180] and are used in order (the lower one is the low limit); swing limits
// in [0, 180].
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
 public:
  Vector3 swingAxis() const { return swingAxis_; }
  void set_swingAxis(const Vector3& a);
  float lowTwistLimit() const { return lowTwist_; }
  void set_lowTwistLimit(float degrees);
  float highTwistLimit() const { return highTwist_; }
  void set_highTwistLimit(float degrees);
  float swing1Limit() const { return swing1_; }
  void set_swing1Limit(float degrees);
  float swing2Limit() const { return swing2_; }
  void set_swing2Limit(float degrees);

  JointDesc Describe() const override;

 private:
  bool CheckAngle(const char* what, float degrees, float lo, float hi) const;
  Vector3 swingAxis_{0, 1, 0};
  float lowTwist_ = -20;
  float highTwist_ = 70;
  float swing1_ = 40;
  float swing2_ = 40;
};

}  // namespace engine
