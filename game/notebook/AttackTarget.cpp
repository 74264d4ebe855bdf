/*
 * Stages a shooting in two phases: Action() starts the run, the shooting pose and the turns, and
 * Shoot() lands the hit 1.5 s later, halfway through the 3 s move. Shoot() looks both objects up
 * again, since either may be gone by then.
 */
#include "game/notebook/AttackTarget.h"

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/people/CharacterRagdoll.h"

namespace Brannoc {

namespace {
void Trigger(engine::GameObject* go, const char* trigger) {
  if (auto* a = go ? go->GetComponent<engine::Animator>() : nullptr) a->SetTrigger(trigger);
}
}  // namespace

void AttackTarget::Action() {
  BookAction::Action();
  engine::GameObject* target = _target.get();
  engine::GameObject* enemy = _enemy.get();
  if (!target || !enemy) {
    engine::Log::Warning(Describe() + (target ? ": no enemy to shoot" : ": no target to shoot"));
    return;
  }
  Trigger(target, "run_v2");
  Trigger(enemy, "shoot");
  // Positions are taken once, before the tweens start, so the target runs to where the enemy
  // stands now and does not follow it.
  engine::Vector3 enemyPos = enemy->transform()->position();
  engine::Vector3 targetPos = target->transform()->position();
  engine::Tweens::Move(target->transform(), enemyPos, 3.0f);
  engine::Tweens::LookAt(target->transform(), enemyPos, 0.5f);
  engine::Tweens::LookAt(enemy->transform(), targetPos, 0.5f);
  InvokeCallback(1.5f, [this] { Shoot(); });
}

void AttackTarget::Shoot() {
  if (_fxShoot) _fxShoot->Play(true);
  engine::GameObject* target = _target.get();
  if (!target) return;
  // The move still has 1.5 s to go here; left running, it would keep driving the transform against
  // the ragdoll's physics.
  engine::Tweens::Kill(target);
  if (CharacterRagdoll* r = TargetRagdoll("shot")) {
    r->Enable(true);
    if (_enemy) {
      engine::Vector3 dir = (target->transform()->position() - _enemy->transform()->position()).Normalized();
      for (const auto& rb : r->Rigidbodies())
        if (rb) rb->AddForce(dir * SHOT_IMPULSE, engine::ForceMode::Impulse);
    }
  }
  InvokeCallback(1.0f, [this] { Trigger(_enemy.get(), "idle_gun"); });
}

}  // namespace Brannoc
