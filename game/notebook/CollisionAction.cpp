/*
 * Throws a physics prop and lets the prop's own contacts decide the kill. OnStart subscribes to
 * those contacts; Action only sets the prop moving, so a throw that misses kills nobody. The link
 * between the two is the prop itself, as no state is passed from one to the other.
 */
#include "game/notebook/CollisionAction.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/people/ObjectCollision.h"

namespace Brannoc {

void CollisionAction::OnStart() {
  BookAction::OnStart();
  engine::GameObject* prop = objectCheckCollision.get();
  if (!prop) {
    engine::Log::Warning(Describe() + ": objectCheckCollision is not set");
    return;
  }
  if (!prop->GetComponent<engine::Rigidbody>())
    engine::Log::Warning(Describe() + ": objectCheckCollision has no Rigidbody");
  if (ObjectCollision* oc = ObjectCollision::On(prop))
    oc->OnCollision.Add(
        [this](const engine::Collision& c) {
          if (!useRagdoll || !IsTarget(c.gameObject)) return;
          KillTarget();
          PlayTargetFx(_fx);
        },
        this);
}

void CollisionAction::Action() {
  BookAction::Action();
  engine::GameObject* prop = objectCheckCollision.get();
  if (auto* rb = prop ? prop->GetComponent<engine::Rigidbody>() : nullptr) {
    // A kinematic body does not respond to forces, so it has to turn dynamic before the two
    // impulses, or they would be lost.
    rb->set_isKinematic(false);
    rb->AddRelativeForce(objectForce, engine::ForceMode::Impulse);
    rb->AddRelativeTorque(objectTorque, engine::ForceMode::Impulse);
  } else {
    engine::Log::Warning(Describe() + ": no prop body to throw");
  }
  PlaySound();
  for (const auto& a : animators)
    if (a) a->SetTrigger("Action");
}

}  // namespace Brannoc
