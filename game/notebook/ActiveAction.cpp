/*
 * Splits the work between OnStart, which hides the object and subscribes to its contacts, and
 * Action, which reveals it. The contact handler then runs on its own and can kill after Action has
 * returned.
 */
#include "game/notebook/ActiveAction.h"

#include "game/people/ObjectCollision.h"

namespace Brannoc {

void ActiveAction::OnStart() {
  BookAction::OnStart();
  engine::GameObject* o = objectToActivate.get();
  if (!o) {
    engine::Log::Warning(Describe() + ": objectToActivate is not set");
    return;
  }
  o->SetActive(false);
  // Subscribing here rather than in Action keeps repeated actions from adding further handlers.
  if (ObjectCollision* oc = ObjectCollision::On(o))
    oc->OnCollision.Add(
        [this](const engine::Collision& c) {
          // useRagdoll is read at each contact, so changing it during play takes effect.
          if (useRagdoll && IsTarget(c.gameObject)) KillTarget();
        },
        this);
}

void ActiveAction::Action() {
  BookAction::Action();
  PlaySound();
  if (objectToActivate)
    objectToActivate->SetActive(true);
  else
    engine::Log::Warning(Describe() + ": nothing to show (objectToActivate is not set)");
  if (useInstantKill) KillTarget();
}

}  // namespace Brannoc
