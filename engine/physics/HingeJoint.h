#pragma once
// HingeJoint: the bodies turn about `axis` through `anchor` only. With `useLimits`, the angle of
// this body relative to the connected one (from the rest pose, positive as a positive rotation
// about the axis) stays within [limits.min, limits.max] degrees.
#include "engine/physics/Joint.h"

namespace engine {

struct JointLimits {
  float min = 0;
  float max = 0;
};

class HingeJoint : public Joint {
 public:
  bool useLimits() const { return useLimits_; }
  void set_useLimits(bool value);
  JointLimits limits() const { return limits_; }
  // min <= max, both within [-180, 180]; other values are rejected with a log line.
  void set_limits(const JointLimits& l);

  JointDesc Describe() const override;

 private:
  bool useLimits_ = false;
  JointLimits limits_{};
};

}  // namespace engine
