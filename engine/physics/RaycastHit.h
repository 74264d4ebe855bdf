#pragma once
// RaycastHit: one hit of a ray cast. `gameObject` is the hit collider's own object (not the
// body's); `rigidbody` is the body the collider is attached to (empty when static). An empty hit
// can be built from a point alone (for "no hit: use the far end of the ray").
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct RaycastHit {
  Vector3 point;
  Vector3 normal;      // surface normal at the point, unit
  float distance = 0;  // from the ray's origin
  Ref<Collider> collider;
  Ref<GameObject> gameObject;
  Ref<Rigidbody> rigidbody;

  RaycastHit() = default;
  explicit RaycastHit(const Vector3& p) : point(p) {}
  Transform* transform() const { return gameObject ? gameObject->transform() : nullptr; }
};

}  // namespace engine
