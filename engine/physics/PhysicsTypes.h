#pragma once
// Registers the physics components with the reflection registry so content can author them:
// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, FixedJoint, HingeJoint,
// CharacterJoint (and the JointLimits record). Idempotent.
namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
