/*
 * Rebuilds the local rotation from the captured start on each update, so rounding errors do not
 * pile up over many frames.
 */
#include "engine/tween/AxisRotationTween.h"

#include "engine/core/Transform.h"

namespace engine {

AxisRotationTween::AxisRotationTween(Transform* target, const Vector3& localAxis, float degrees)
    : target_(target), axis_(localAxis.Normalized()), degrees_(degrees) {
  label = "RotateAround";
}

void AxisRotationTween::Startup() { start_ = target_->localRotation(); }

void AxisRotationTween::ApplyAt(int loop, double t) {
  int k = 0;
  float e = 0;
  Shape(loop, t, k, e);
  // Whole loops add up: 90 degrees with k = 1 and e = 0.5 gives 135.
  float turns = static_cast<float>(k) + (from ? 1.0f - e : e);
  if (turns == 0.0f) return target_->set_localRotation(start_);
  target_->set_localRotation(start_ * Quaternion::AngleAxis(degrees_ * turns, axis_));
}

}  // namespace engine
