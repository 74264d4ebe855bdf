/*
 * Runs a timed death by drinking. OnStart hides the prop; Action starts the animation, marks the
 * target dead and queues two callbacks. The first turns the ragdoll on and lets go of the drink,
 * the second stops the ragdoll's physics. Both delays count from Action, so the body has 4 - 2 = 2
 * s to fall.
 */
#include "game/notebook/DrinkAction.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/CharacterRagdoll.h"
#include "game/services/BNManager.h"
#include "game/services/VibrationManager.h"

namespace Brannoc {

void DrinkAction::OnStart() {
  BookAction::OnStart();
  if (drink)
    drink->SetActive(false);
  else
    engine::Log::Warning(Describe() + ": drink is not set");
}

void DrinkAction::Action() {
  BookAction::Action();
  engine::GameObject* target = _target.get();
  if (auto* a = target ? target->GetComponentInChildren<engine::Animator>() : nullptr)
    a->SetTrigger("drink");
  else if (target)
    engine::Log::Warning(Describe() + ": the target has no animator for \"drink\"");
  if (drink) drink->SetActive(true);
  // Set now and not at the collapse, so code that asks during the 2 s of drinking already finds
  // the target dead.
  if (CharacterInteraction* c = TargetInteraction("mark dead")) c->set_IsDead(true);
  // The ragdoll is looked up inside each callback and not captured here, since it may be gone by
  // the time the callback runs.
  InvokeCallback(2.0f, [this] {
    if (CharacterRagdoll* r = TargetRagdoll("ragdoll")) r->Enable(true);
    if (auto* root = Quillkit::BNManager::instance.get(); root && root->vibrationManager())
      root->vibrationManager()->LightImpact();
    DropDrink();
  });
  InvokeCallback(4.0f, [this] {
    if (CharacterRagdoll* r = TargetRagdoll("freeze")) r->StopRagdollPhysicsOnly();
  });
}

void DrinkAction::DropDrink() {
  engine::GameObject* d = drink.get();
  if (!d) return;
  // The level's root: the current map when this marker belongs to it, else the marker's own
  // top-most ancestor. A scene root would outlive the level.
  engine::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  if (GAME && GAME->map && GAME->map->gameObject()->IsAlive()) {
    engine::GameObject* mapRoot = GAME->map->gameObject();
    // The walk compares the marker and each of its ancestors with the map's object. The top-most
    // ancestor alone would not do, because the map's object may itself have a parent.
    for (engine::GameObject* g = gameObject(); g; g = g->parent())
      if (g == mapRoot) root = mapRoot;
  }
  // A drink already directly below the root needs no move, and one that is the root cannot become
  // its own child.
  if (d->parent() != root && d != root) d->SetParent(root, true);
  if (auto* rb = d->GetComponent<engine::Rigidbody>())
    rb->set_isKinematic(false);
  else
    engine::Log::Warning(Describe() + ": the drink has no Rigidbody to fall with");
}

}  // namespace Brannoc
