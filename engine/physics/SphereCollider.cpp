/*
 * Gives the collider a sphere shape that stays round under uneven scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

void SphereCollider::set_radius(float r) {
  if (!CheckSize("radius", r)) return;
  radius_ = r;
  ShapeChanged();
}

ShapeDesc SphereCollider::Shape(const Vector3& scale) const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.center = Vector3::Scale(center(), scale);
  // The largest scale wins: 0.5 under (1, 3, 2) becomes 1.5.
  d.radius = radius_ * std::max({scale.x, scale.y, scale.z});
  return d;
}

}  // namespace engine
