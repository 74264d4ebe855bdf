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

namespace {
// A property read and written through a getter and a setter of the component.
template <class V, class T>
void Prop(TypeRegistry::Builder<T>& b, const char* name, V (T::*get)() const, void (T::*set)(V)) {
  b.template Property<V>(name, [get](const T& self) { return (self.*get)(); },
                         [set](T& self, const V& v) { (self.*set)(v); });
}
template <class V, class T>
void Prop(TypeRegistry::Builder<T>& b, const char* name, V (T::*get)() const, void (T::*set)(const V&)) {
  b.template Property<V>(name, [get](const T& self) { return (self.*get)(); },
                         [set](T& self, const V& v) { (self.*set)(v); });
}
}  // namespace

void RegisterPhysicsTypes() {
  auto& reg = TypeRegistry::Instance();

  auto rb = reg.Component<Rigidbody>("Rigidbody");
  Prop<float, Rigidbody>(rb, "mass", &Rigidbody::mass, &Rigidbody::set_mass);
  Prop<bool, Rigidbody>(rb, "isKinematic", &Rigidbody::isKinematic, &Rigidbody::set_isKinematic);
  Prop<bool, Rigidbody>(rb, "useGravity", &Rigidbody::useGravity, &Rigidbody::set_useGravity);
  Prop<float, Rigidbody>(rb, "drag", &Rigidbody::drag, &Rigidbody::set_drag);
  Prop<float, Rigidbody>(rb, "angularDrag", &Rigidbody::angularDrag, &Rigidbody::set_angularDrag);
  Prop<float, Rigidbody>(rb, "maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::set_maxAngularVelocity);
  Prop<int, Rigidbody>(rb, "constraints", &Rigidbody::constraints, &Rigidbody::set_constraints);

  auto col = reg.Component<Collider>("Collider");
  Prop<bool, Collider>(col, "isTrigger", &Collider::isTrigger, &Collider::set_isTrigger);
  Prop<Vector3, Collider>(col, "center", &Collider::center, &Collider::set_center);

  auto box = reg.Component<BoxCollider>("BoxCollider").Base<Collider>();
  Prop<Vector3, BoxCollider>(box, "size", &BoxCollider::size, &BoxCollider::set_size);

  auto sphere = reg.Component<SphereCollider>("SphereCollider").Base<Collider>();
  Prop<float, SphereCollider>(sphere, "radius", &SphereCollider::radius, &SphereCollider::set_radius);

  auto capsule = reg.Component<CapsuleCollider>("CapsuleCollider").Base<Collider>();
  Prop<float, CapsuleCollider>(capsule, "radius", &CapsuleCollider::radius, &CapsuleCollider::set_radius);
  Prop<float, CapsuleCollider>(capsule, "height", &CapsuleCollider::height, &CapsuleCollider::set_height);
  Prop<int, CapsuleCollider>(capsule, "direction", &CapsuleCollider::direction, &CapsuleCollider::set_direction);

  auto joint = reg.Component<Joint>("Joint");
  joint.Field("connectedBody", &Joint::connectedBody_);
  Prop<Vector3, Joint>(joint, "anchor", &Joint::anchor, &Joint::set_anchor);
  Prop<Vector3, Joint>(joint, "axis", &Joint::axis, &Joint::set_axis);
  Prop<bool, Joint>(joint, "enableCollision", &Joint::enableCollision, &Joint::set_enableCollision);

  reg.Component<FixedJoint>("FixedJoint").Base<Joint>();

  reg.Record<JointLimits>("JointLimits").Field("min", &JointLimits::min).Field("max", &JointLimits::max);
  auto hinge = reg.Component<HingeJoint>("HingeJoint").Base<Joint>();
  Prop<bool, HingeJoint>(hinge, "useLimits", &HingeJoint::useLimits, &HingeJoint::set_useLimits);
  Prop<JointLimits, HingeJoint>(hinge, "limits", &HingeJoint::limits, &HingeJoint::set_limits);

  auto character = reg.Component<CharacterJoint>("CharacterJoint").Base<Joint>();
  Prop<Vector3, CharacterJoint>(character, "swingAxis", &CharacterJoint::swingAxis, &CharacterJoint::set_swingAxis);
  Prop<float, CharacterJoint>(character, "lowTwistLimit", &CharacterJoint::lowTwistLimit,
                              &CharacterJoint::set_lowTwistLimit);
  Prop<float, CharacterJoint>(character, "highTwistLimit", &CharacterJoint::highTwistLimit,
                              &CharacterJoint::set_highTwistLimit);
  Prop<float, CharacterJoint>(character, "swing1Limit", &CharacterJoint::swing1Limit, &CharacterJoint::set_swing1Limit);
  Prop<float, CharacterJoint>(character, "swing2Limit", &CharacterJoint::swing2Limit, &CharacterJoint::set_swing2Limit);
}

}  // namespace engine
