#pragma once
// CharacterRagdoll: switches a figure between animation and ragdoll.
//
// - Creation: `_rootRigidbody` / `_rootCollider` are the object's own; `_rigidbodies` every body
//   of the object and below (own first, hierarchy order, inactive included); `_anim` the first
//   animator among the object and below; then Enable(false).
// - Start: for every body in order whose object has a collider, that collider joins
//   `_colliders`. Until then Enable leaves collider flags as authored.
// - Enable(e): every body kinematic exactly when !e; every listed collider a trigger exactly when
//   !e; when e the root body turns kinematic again and the root collider is disabled; the
//   animator is enabled exactly when !e; Enabled() := e. Alive: animated, kinematic bodies,
//   trigger limbs. Dead: a free ragdoll whose root neither moves nor blocks.
// - StopRagdollPhysicsOnly(): every body kinematic (the body freezes where it lies).
// - AddForce / EnableGravity: on every body. A non-finite force is rejected by the bodies.
// - Destroyed bodies or colliders are skipped.
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/frame/BNBehaviour.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace Brannoc {

class CharacterRagdoll : public BNBehaviour {
 public:
  void Enable(bool enable);
  void StopRagdollPhysicsOnly();
  void AddForce(const engine::Vector3& force, engine::ForceMode mode = engine::ForceMode::Force);
  void EnableGravity(bool enable);

  engine::Rigidbody* FirstRagdollRigidbody() const;
  bool Enabled() const { return _enabled; }
  const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return _rigidbodies; }
  const std::vector<engine::Ref<engine::Collider>>& Colliders() const { return _colliders; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
  engine::Ref<engine::Rigidbody> _rootRigidbody;
  engine::Ref<engine::Collider> _rootCollider;
  std::vector<engine::Ref<engine::Collider>> _colliders;
  engine::Ref<engine::Animator> _anim;
  bool _enabled = false;
};

}  // namespace Brannoc
