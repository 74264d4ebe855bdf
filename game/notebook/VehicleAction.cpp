/*
 * Drives a vehicle at a target that walks into its path. OnStart hides the vehicle and subscribes
 * to its contacts, Action sets both bodies moving, and OnHit ends the scene. The two sides share
 * `_step`, the target's walk, which Action starts and OnHit kills.
 */
#include "game/notebook/VehicleAction.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/people/ObjectCollision.h"

namespace Brannoc {

void VehicleAction::OnStart() {
  BookAction::OnStart();
  engine::GameObject* v = _vehicle.get();
  if (!v) {
    engine::Log::Warning(Describe() + ": _vehicle is not set");
    return;
  }
  if (!v->GetComponent<engine::Rigidbody>()) engine::Log::Warning(Describe() + ": _vehicle has no Rigidbody");
  v->SetActive(false);
  if (ObjectCollision* oc = ObjectCollision::On(v))
    oc->OnCollision.Add([this](const engine::Collision& c) { OnHit(c); }, this);
}

void VehicleAction::SetVelocity() {
  if (auto* rb = _vehicle ? _vehicle->GetComponent<engine::Rigidbody>() : nullptr) rb->set_velocity(_velocity);
}

void VehicleAction::Action() {
  BookAction::Action();
  if (_vehicle)
    _vehicle->SetActive(true);
  else
    engine::Log::Warning(Describe() + ": no vehicle to drive");
  PlaySound();
  // Comes after the vehicle is shown, so the velocity goes to an active body.
  SetVelocity();
  engine::GameObject* target = _target.get();
  if (!target) return;
  engine::Transform* t = target->transform();
  // A target at (1, 0, 5) facing along +z ends at (1, -0.2, 7), which is about 1 unit per second
  // over the 2 s.
  engine::Vector3 end = t->position() + t->forward() * 2.0f + engine::Vector3{0, -0.2f, 0};
  _step = engine::Tweens::Move(t, end, 2.0f);
  if (auto* a = target->GetComponent<engine::Animator>()) a->SetTrigger("walk");
}

void VehicleAction::OnHit(const engine::Collision& c) {
  if (!IsTarget(c.gameObject)) return;
  // The tween has to stop before the kill, or it would go on writing the position of a body that
  // should fall.
  _step.Kill();
  KillTarget();
  PlayTargetFx(_fx);
  SetVelocity();
}

}  // namespace Brannoc
