#pragma once
// CapsuleCollider: a capsule around `center` along the local axis `direction` (0 x, 1 y, 2 z),
// `height` long from tip to tip (caps included) with caps of `radius`. A height below twice the
// radius gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void set_radius(float r);
  float height() const { return height_; }
  void set_height(float h);
  int direction() const { return direction_; }
  // 0, 1 or 2; other values are rejected with a log line.
  void set_direction(int axis);

  ShapeDesc Shape(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
