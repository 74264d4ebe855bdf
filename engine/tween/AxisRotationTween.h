#pragma once
// AxisRotationTween: turns a transform by an angle about an axis of its own frame, from the
// local rotation it has at start. The angle is what is tweened (not a rotation slerp), so a
// turn of 180 degrees or more goes the way its sign says. Incremental loops keep turning;
// From() starts turned by the angle and turns back.
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Transform;

class AxisRotationTween : public Tweener {
 public:
  AxisRotationTween(Transform* target, const Vector3& localAxis, float degrees);

 protected:
  void Startup() override;
  void ApplyAt(int loop, double t) override;

 private:
  Transform* target_;
  Vector3 axis_;
  float degrees_;
  Quaternion start_;
};

}  // namespace engine
