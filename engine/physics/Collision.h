#pragma once
// What a contact handler receives (OnCollisionEnter / Stay / Exit).
//
// The record describes the contact as seen by the object receiving it: `collider` is the OTHER
// collider, `gameObject` its object, `rigidbody` the body it is attached to (nullptr when it is
// static). Contact normals point from the other collider towards the receiving one.
// `relativeVelocity` is the velocity of the other body relative to the receiving one, taken
// before the physics step that produced the contact (so an impact reports its closing speed).
//
// The pointers are valid during the call only: keep a Ref to anything needed later.
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;         // world position (midway between the two surfaces)
  Vector3 normal;        // unit, from the other collider towards this one
  float separation = 0;  // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;        // the other collider
  GameObject* gameObject = nullptr;    // the other collider's object
  Rigidbody* rigidbody = nullptr;      // the other collider's body, nullptr when static
  Transform* transform = nullptr;      // the other collider's object's transform
  std::vector<ContactPoint> contacts;  // empty for an exit
  Vector3 relativeVelocity;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  // The i-th contact, or an empty point when out of range.
  ContactPoint GetContact(int i) const {
    return i >= 0 && i < contactCount() ? contacts[static_cast<size_t>(i)] : ContactPoint{};
  }
};

}  // namespace engine
