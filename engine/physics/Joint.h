#pragma once
// Joint: links the Rigidbody on its own object to `connectedBody` (ragdoll limbs).
//
// - The joint's frame sits at `anchor` (local position on its own object, local units) with its
//   main axis along `axis` (local direction). The pose the two bodies have when the joint first
//   takes effect is its rest pose (the connected anchor is placed automatically).
// - It takes effect while the joint is enabled and active and both bodies are in the simulation;
//   it waits (silently) while the connected body is only inactive.
// - A joint whose object has no Rigidbody, or whose connected body is empty or destroyed, logs
//   once and does nothing.
// - The two linked bodies do not collide with each other unless `enableCollision` is set.
// - Changing a setting rebuilds the joint with the bodies' current poses as its new rest pose.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class PhysicsWorld;
void RegisterPhysicsTypes();
class Rigidbody;
namespace physics_internal {
struct JointEntry;
}

// What the physics world builds for a joint. Angles in degrees.
struct JointDesc {
  enum class Kind { Fixed, Hinge, ConeTwist };
  Kind kind = Kind::Fixed;
  Vector3 anchor;
  Vector3 axis{1, 0, 0};
  Vector3 secondaryAxis{0, 1, 0};                             // cone-twist: the swing axis
  bool useLimits = false;                                     // hinge
  float minAngle = 0, maxAngle = 0;                           // hinge
  float lowTwist = 0, highTwist = 0, swing1 = 0, swing2 = 0;  // cone-twist
  bool enableCollision = false;
};

class Joint : public Component {
 public:
  Joint() = default;
  ~Joint() override;

  Ref<Rigidbody> connectedBody() const { return connectedBody_; }
  void set_connectedBody(Ref<Rigidbody> body);
  Vector3 anchor() const { return anchor_; }
  void set_anchor(const Vector3& a);
  Vector3 axis() const { return axis_; }
  // A zero or non-finite axis is rejected with a log line.
  void set_axis(const Vector3& a);
  bool enableCollision() const { return enableCollision_; }
  void set_enableCollision(bool value);

  // True while the joint links two simulated bodies.
  bool IsActive() const;

  virtual JointDesc Describe() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Subclasses call this after changing a setting.
  void Changed();

 private:
  friend class PhysicsWorld;
  friend void RegisterPhysicsTypes();  // content writes the reference field directly
  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_{};
  Vector3 axis_{1, 0, 0};
  bool enableCollision_ = false;
  PhysicsWorld* physics_ = nullptr;
  physics_internal::JointEntry* entry_ = nullptr;
};

}  // namespace engine
