#pragma once
// SphereCollider: a sphere of `radius` (local units) around `center`.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void set_radius(float r);

  ShapeDesc Shape(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
