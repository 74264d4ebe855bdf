/*
 * Plays a death as an animation trigger on the target, with an optional ragdoll afterwards.
 * OnStart() caches the animator that Action() uses, and both run the base part first. A missing
 * animator costs only the animation: the ragdoll, the death mark and the vibration still follow.
 */
#include "game/notebook/AnimBookAction.h"

#include "engine/anim/Animator.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/CharacterRagdoll.h"
#include "game/services/BNManager.h"
#include "game/services/VibrationManager.h"

namespace Brannoc {

void AnimBookAction::OnStart() {
  BookAction::OnStart();
  _animator.Reset(_target ? _target->GetComponent<engine::Animator>() : nullptr);
}

void AnimBookAction::Action() {
  BookAction::Action();
  // Played before the level's start step (a scene event, a test): look the animator up now.
  if (!_animator && !IsStarted() && _target) _animator.Reset(_target->GetComponent<engine::Animator>());
  if (_animator)
    _animator->SetTrigger(animTrigger);
  else
    engine::Log::Warning(Describe() + ": the target has no animator for \"" + animTrigger + "\"");
  if (_useRagdoll) {
    InvokeCallback(_ragdollDelay, [this] {
      if (CharacterRagdoll* r = TargetRagdoll("ragdoll")) r->Enable(true);
    });
    // Both delays count from this call, not from each other: with `_ragdollDelay` at 1 the ragdoll
    // goes on at 1 s and stops at 3 s.
    InvokeCallback(_ragdollDelay + 2, [this] {
      if (CharacterRagdoll* r = TargetRagdoll("freeze")) r->StopRagdollPhysicsOnly();
    });
  }
  if (CharacterInteraction* c = TargetInteraction("mark dead")) c->set_IsDead(true);
  if (auto* root = Quillkit::BNManager::instance.get(); root && root->vibrationManager())
    root->vibrationManager()->LightImpact();
}

}  // namespace Brannoc
