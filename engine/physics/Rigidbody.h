#pragma once
// Rigidbody: puts its object (with the colliders attached to it) under the physics simulation.
//
// Modes.
// - Dynamic (default): simulated. After every physics step the body writes its pose back to its
//   transform (parents before children). Setting the transform of a dynamic body (or of one of
//   its ancestors) teleports it there at the next step, keeping its velocity.
// - Kinematic: not moved by forces, gravity or contacts; it follows its transform at every
//   step (so anything that moves the transform - code, tweens, animation - moves the body) and
//   pushes dynamic bodies with the velocity implied by that motion. It raises contact events
//   against dynamic bodies and trigger events against anything, at its new pose.
// - Switching between the two keeps the pose the transform has at that moment; the velocity
//   becomes zero (a kinematic body reports zero velocity).
//
// The body takes part in the simulation while the component is enabled and its object active in
// the hierarchy; otherwise its colliders attach to the next body up, or become static. Values
// set while it is out of the simulation (velocity included) are kept and applied when it enters.
// Only the first Rigidbody of an object counts; another one is ignored with a log line.
//
// Units: metres, kilograms, seconds; angular values in radians per second. Forces and torques
// in world axes unless the name says Relative (the body's own axes). Non-finite vectors and
// non-positive masses are rejected with a log line and change nothing.
//
// Mass properties: the centre of mass and the inertia tensor are computed from the non-trigger
// colliders (mass spread by volume), unless set explicitly; `inertiaTensorRotation` is the
// rotation of the tensor's principal axes relative to the object. Setting it (for instance to
// the identity at every step, with a zero angular velocity, to keep a first-person body from
// being spun by contacts) takes effect at once and keeps the object's pose.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class PhysicsWorld;
namespace physics_internal {
struct BodyEntry;
}

enum class ForceMode {
  Force,           // continuous, mass-dependent (N): applied over the next physics step
  Acceleration,    // continuous, mass-independent (m/s^2)
  Impulse,         // instant, mass-dependent (N s): the velocity changes at once
  VelocityChange,  // instant, mass-independent (m/s)
};

// Bit flags: freeze motion along / rotation about world axes.
enum RigidbodyConstraints : int {
  kConstraintNone = 0,
  kFreezePositionX = 1 << 1,
  kFreezePositionY = 1 << 2,
  kFreezePositionZ = 1 << 3,
  kFreezeRotationX = 1 << 4,
  kFreezeRotationY = 1 << 5,
  kFreezeRotationZ = 1 << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void set_mass(float m);
  bool isKinematic() const { return isKinematic_; }
  void set_isKinematic(bool value);
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool value);
  // Linear drag: the velocity shrinks by drag * step each step (a drag of 2 loses 4 % per 0.02 s).
  float drag() const { return drag_; }
  void set_drag(float d);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float d);
  // The angular speed is clamped to this after every step (default 7 rad/s).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void set_maxAngularVelocity(float w);
  int constraints() const { return constraints_; }
  void set_constraints(int flags);
  bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
  void set_freezeRotation(bool value);

  // Velocity of the centre of mass (zero for a kinematic body).
  Vector3 velocity() const;
  void set_velocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void set_angularVelocity(const Vector3& w);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A force at a world point (also turns the body when the point is off its centre of mass).
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

  // Centre of mass in the object's local frame (unscaled), and in world space.
  Vector3 centerOfMass() const;
  void set_centerOfMass(const Vector3& c);
  Vector3 worldCenterOfMass() const;
  // Diagonal of the inertia tensor in its principal frame (kg m^2), and that frame's rotation
  // relative to the object.
  Vector3 inertiaTensor() const;
  void set_inertiaTensor(const Vector3& diagonal);
  Quaternion inertiaTensorRotation() const;
  void set_inertiaTensorRotation(const Quaternion& q);
  // Back to the values computed from the colliders.
  void ResetCenterOfMass();
  void ResetInertiaTensor();

  // True while the body is in the simulation.
  bool IsSimulated() const;
  // A dynamic body that has stayed nearly still for two seconds (with everything it touches)
  // sleeps: it costs little and moves no more until it is pushed, moved, loses a support, or is
  // touched by something awake. Its contacts still raise stay events.
  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  bool RejectNonFinite(const char* what, const Vector3& v) const;
  void ApplyForce(const Vector3& worldForce, ForceMode mode);
  void ApplyTorque(const Vector3& worldTorque, ForceMode mode);

  float mass_ = 1;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7;
  int constraints_ = kConstraintNone;
  Vector3 velocity_{};         // kept while out of the simulation
  Vector3 angularVelocity_{};  // idem
  std::optional<Vector3> centerOfMass_;
  std::optional<Vector3> inertiaTensor_;
  std::optional<Quaternion> inertiaTensorRotation_;

  PhysicsWorld* physics_ = nullptr;
  physics_internal::BodyEntry* entry_ = nullptr;
};

}  // namespace engine
