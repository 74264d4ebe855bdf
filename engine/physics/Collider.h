#pragma once
// Collider: the common base of BoxCollider, SphereCollider and CapsuleCollider.
//
// Attachment. A collider belongs to the nearest Rigidbody on its own object or up its
// hierarchy (that body's shape is the compound of all its colliders, each at its offset from
// the body's object); with no such body it is static. Attachment is re-evaluated when bodies
// come and go and when objects are re-parented.
//
// Presence. A collider takes part in the simulation and in ray casts while it is enabled and
// its object is active in the hierarchy. Disabling it (or deactivating its object) removes it
// at once: rays no longer hit it, and every contact or trigger pair it was in raises its exit
// on the other side (and on its own side when it was only disabled) - inside that call, or,
// when a contact handler does it, right after the event being delivered; re-enabling restores
// it. Destroying it does the same.
//
// Shape. Sizes are in the object's local units: the object's lossy scale (absolute values)
// applies: a box scales per axis, a sphere's radius by the largest axis, a capsule's radius by
// the larger of the two cross axes and its height by its own axis. Negative or non-finite sizes
// are rejected with a log line.
//
// Trigger. A trigger collider never pushes anything; pairs where either side is a trigger
// raise OnTriggerEnter / Stay / Exit instead of collision events. Trigger colliders do not
// count towards their body's centre of mass and inertia.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_internal {
struct ColliderEntry;
}

// A collider's shape in its object's frame, sizes already scaled.
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 center;       // offset from the object's origin, in object axes (scaled)
  Vector3 halfExtents;  // box
  float radius = 0;     // sphere, capsule
  float height = 0;     // capsule: total length along its axis, caps included
  int axis = 1;         // capsule: 0 x, 1 y, 2 z
  bool operator==(const ShapeDesc& o) const {
    return kind == o.kind && center == o.center && halfExtents == o.halfExtents && radius == o.radius &&
           height == o.height && axis == o.axis;
  }
  bool operator!=(const ShapeDesc& o) const { return !(*this == o); }
};

class Collider : public Component {
 public:
  Collider() = default;
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool value);

  // Offset of the shape from the object's origin, in the object's local axes and units.
  Vector3 center() const { return center_; }
  void set_center(const Vector3& c);

  // The body this collider is attached to (nearest Rigidbody on its object or an ancestor), or
  // nullptr when it is static.
  Rigidbody* attachedRigidbody() const;

  // The shape for an object whose lossy scale is `scale` (absolute values).
  virtual ShapeDesc Shape(const Vector3& scale) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Subclasses call this after changing a size.
  void ShapeChanged();
  // Logs and returns false for a negative or non-finite size.
  bool CheckSize(const char* what, float value) const;

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vector3 center_{};
  PhysicsWorld* physics_ = nullptr;
  physics_internal::ColliderEntry* entry_ = nullptr;
};

}  // namespace engine
