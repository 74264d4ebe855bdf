/*
 * Hands a figure over from its animator to physics and back. Creation gathers the bodies and
 * starts in the animated state, start gathers the limb colliders, and Enable then flips both lists
 * and the animator together.
 */
#include "game/people/CharacterRagdoll.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"

namespace Brannoc {

void CharacterRagdoll::OnCreate() {
  BNBehaviour::OnCreate();
  _rootRigidbody.Reset(GetComponent<engine::Rigidbody>());
  _rootCollider.Reset(GetComponent<engine::Collider>());
  _rigidbodies.clear();
  for (engine::Rigidbody* rb : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true))
    _rigidbodies.emplace_back(rb);
  _anim.Reset(GetComponentInChildren<engine::Animator>(true));
  if (_rigidbodies.empty())
    engine::Log::Warning(engine::Str(gameObject()->Path(), ": CharacterRagdoll has no rigid body to drive"));
  // `_colliders` is still empty here, so this call sets just the bodies and the animator.
  Enable(false);
}

void CharacterRagdoll::OnStart() {
  _colliders.clear();
  for (const auto& rb : _rigidbodies)
    if (rb)
      if (engine::Collider* c = rb->GetComponent<engine::Collider>()) _colliders.emplace_back(c);
}

void CharacterRagdoll::Enable(bool enable) {
  for (const auto& rb : _rigidbodies)
    if (rb) rb->set_isKinematic(!enable);
  for (const auto& c : _colliders)
    if (c) c->set_isTrigger(!enable);
  // Must follow the loops above: the root's own body is in `_rigidbodies` too and was just set
  // free.
  if (enable) {
    if (_rootRigidbody) _rootRigidbody->set_isKinematic(true);
    if (_rootCollider) _rootCollider->set_enabled(false);
  }
  if (_anim) _anim->set_enabled(!enable);
  _enabled = enable;
}

// The animator and `_enabled` stay as they are, so after Enable(true) no animation pulls the
// corpse out of its pose.
void CharacterRagdoll::StopRagdollPhysicsOnly() {
  for (const auto& rb : _rigidbodies)
    if (rb) rb->set_isKinematic(true);
}

// Kinematic bodies do not respond to forces, so call Enable(true) first.
void CharacterRagdoll::AddForce(const engine::Vector3& force, engine::ForceMode mode) {
  for (const auto& rb : _rigidbodies)
    if (rb) rb->AddForce(force, mode);
}

void CharacterRagdoll::EnableGravity(bool enable) {
  for (const auto& rb : _rigidbodies)
    if (rb) rb->set_useGravity(enable);
}

engine::Rigidbody* CharacterRagdoll::FirstRagdollRigidbody() const {
  return _rigidbodies.empty() ? nullptr : _rigidbodies.front().get();
}

}  // namespace Brannoc
