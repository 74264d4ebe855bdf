/*
 * Checks a capsule's measures and describes it as a scaled shape. Each setter stores an accepted
 * value before calling ShapeChanged; a refused one changes nothing.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::set_radius(float r) {
  if (!CheckSize("radius", r)) return;
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::set_height(float h) {
  if (!CheckSize("height", h)) return;
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::set_direction(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Error(Str("CapsuleCollider.direction: ", axis, " is not 0, 1 or 2; ignored on '",
                   gameObject() ? gameObject()->name : "?", "'"));
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

ShapeDesc CapsuleCollider::Shape(const Vector3& scale) const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = Vector3::Scale(center(), scale);
  d.axis = direction_;
  // The radius follows the larger scale of the two axes across the capsule.
  float cross = direction_ == 0   ? std::max(scale.y, scale.z)
                : direction_ == 1 ? std::max(scale.x, scale.z)
                                  : std::max(scale.x, scale.y);
  d.radius = radius_ * cross;
  // Height includes both caps, so it is at least the diameter: radius 0.5 and height 2 along y at
  // scale (3, 1, 2) give radius 1.5 and height 3.
  d.height = std::max(height_ * scale[direction_], 2 * d.radius);
  return d;
}

}  // namespace engine
