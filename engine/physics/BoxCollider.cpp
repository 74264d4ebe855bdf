/*
 * Checks a box's edge lengths and describes it as a scaled shape.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::set_size(const Vector3& s) {
  // One refused edge leaves the whole size unchanged.
  if (!CheckSize("size", s.x) || !CheckSize("size", s.y) || !CheckSize("size", s.z)) return;
  size_ = s;
  ShapeChanged();
}

ShapeDesc BoxCollider::Shape(const Vector3& scale) const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.center = Vector3::Scale(center(), scale);
  // Size 2 at scale 3 gives 3.
  d.halfExtents = Vector3::Scale(size_, scale) * 0.5f;
  return d;
}

}  // namespace engine
