/*
 * Describes the physics components to the reflection registry under the names that content uses.
 * Most settings are bound as a getter and setter pair, so authored values pass through the same
 * setters as values set from code. Shared settings are registered once on Collider and Joint, and
 * the concrete types take them up through Base.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
  auto& reg = TypeRegistry::Instance();

  auto rb = reg.Component<Rigidbody>("Rigidbody");
  rb.Property("mass", &Rigidbody::mass, &Rigidbody::set_mass);
  rb.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::set_isKinematic);
  rb.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::set_useGravity);
  rb.Property("drag", &Rigidbody::drag, &Rigidbody::set_drag);
  rb.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::set_angularDrag);
  rb.Property("maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::set_maxAngularVelocity);
  rb.Property("constraints", &Rigidbody::constraints, &Rigidbody::set_constraints);

  // Collider cannot be instantiated, since Shape is pure virtual; its registration carries the
  // settings that the box, sphere and capsule share.
  auto col = reg.Component<Collider>("Collider");
  col.Property("isTrigger", &Collider::isTrigger, &Collider::set_isTrigger);
  col.Property("center", &Collider::center, &Collider::set_center);

  auto box = reg.Component<BoxCollider>("BoxCollider").Base<Collider>();
  box.Property("size", &BoxCollider::size, &BoxCollider::set_size);

  auto sphere = reg.Component<SphereCollider>("SphereCollider").Base<Collider>();
  sphere.Property("radius", &SphereCollider::radius, &SphereCollider::set_radius);

  auto capsule = reg.Component<CapsuleCollider>("CapsuleCollider").Base<Collider>();
  capsule.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::set_radius);
  capsule.Property("height", &CapsuleCollider::height, &CapsuleCollider::set_height);
  capsule.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::set_direction);

  auto joint = reg.Component<Joint>("Joint");
  // This binds the private member itself, which the friend declaration in Joint permits. Writing
  // through it does not call Changed(), unlike set_connectedBody, so it does not mark a live joint
  // for rebuilding.
  joint.Field("connectedBody", &Joint::connectedBody_);
  joint.Property("anchor", &Joint::anchor, &Joint::set_anchor);
  joint.Property("axis", &Joint::axis, &Joint::set_axis);
  joint.Property("enableCollision", &Joint::enableCollision, &Joint::set_enableCollision);

  // A fixed joint has no settings of its own: its Describe reads just the anchor, axis and
  // collision flag of Joint.
  reg.Component<FixedJoint>("FixedJoint").Base<Joint>();

  // The two ends form one record so that set_limits receives them together. Going from [0, 0] to
  // [10, 40] one end at a time would pass through [10, 0], which the order check refuses.
  reg.Record<JointLimits>("JointLimits").Field("min", &JointLimits::min).Field("max", &JointLimits::max);
  auto hinge = reg.Component<HingeJoint>("HingeJoint").Base<Joint>();
  hinge.Property("useLimits", &HingeJoint::useLimits, &HingeJoint::set_useLimits);
  hinge.Property("limits", &HingeJoint::limits, &HingeJoint::set_limits);

  auto character = reg.Component<CharacterJoint>("CharacterJoint").Base<Joint>();
  character.Property("swingAxis", &CharacterJoint::swingAxis, &CharacterJoint::set_swingAxis);
  // The twist limits may arrive in either order: a low limit of 80 is accepted while the high one
  // is still 70, because Describe sorts them.
  character.Property("lowTwistLimit", &CharacterJoint::lowTwistLimit, &CharacterJoint::set_lowTwistLimit);
  character.Property("highTwistLimit", &CharacterJoint::highTwistLimit, &CharacterJoint::set_highTwistLimit);
  character.Property("swing1Limit", &CharacterJoint::swing1Limit, &CharacterJoint::set_swing1Limit);
  character.Property("swing2Limit", &CharacterJoint::swing2Limit, &CharacterJoint::set_swing2Limit);
}

}  // namespace engine
