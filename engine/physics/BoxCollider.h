#pragma once
// BoxCollider: an oriented box of `size` (full edge lengths, local units) around `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void set_size(const Vector3& s);

  ShapeDesc Shape(const Vector3& scale) const override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
