/*
 * Holds what the kinds of death share: the link to the target, the marker's look, the delayed
 * effect and the helpers that derived actions call. A derived Action() runs this one first and
 * then adds its own steps. The helpers look the target's components up at each call instead of
 * caching them, so a delayed step copes with a target that has gone by logging and doing nothing.
 */
#include "game/notebook/BookAction.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/people/CharacterFxs.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/CharacterRagdoll.h"
#include "game/people/PeopleSupport.h"
#include "game/services/BNManager.h"
#include "game/services/VibrationManager.h"

namespace Brannoc {

std::string BookAction::Describe() const {
  return engine::Str(TypeName(), " \"", actionName, "\" (", gameObject() ? gameObject()->Path() : "?", ")");
}

void BookAction::Init(engine::GameObject* target) { _target.Reset(target); }

void BookAction::OnStart() {
  Enable(false);
  _Outline.Reset(gameObject()->GetComponentInChildren<engine::Outline>(true));
}

void BookAction::OnUpdate() {
  // Without a camera the marker keeps its last rotation.
  if (engine::Camera* cam = NotebookCamera()) FaceTowards(transform(), cam->transform()->position());
}

void BookAction::Enable(bool enable) {
  engine::GameObject* go = gameObject();
  if (enable) {
    engine::Transform* t = transform();
    // The tweens start from the current height and scale: from y = 1 the marker rises to 1.1 in
    // one second and sinks back in the next, with -1 loops meaning no end.
    engine::Vector3 p = t->position();
    engine::Vector3 s = t->localScale();
    engine::Tweens::MoveY(t, p.y + 0.1f, 1.0f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::Scale(t, s + engine::Vector3{0.2f, 0.2f, 0.2f}, 1.0f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (go->childCount() > 0) go->GetChild(0)->SetActive(enable);
  if (engine::Collider* c = GetComponent<engine::Collider>()) c->set_enabled(enable);
}

void BookAction::Action() {
  if (!_target) engine::Log::Warning(Describe() + ": Action() without a target");
  // Exactly -1 switches the effect off; a delay of 0 still plays it. The effect is copied now, so
  // a later change of `_fx` does not affect this call.
  if (_fxDelay != -1) {
    CharacterFxs::FXName fx = _fx;
    InvokeCallback(_fxDelay, [this, fx] { PlayTargetFx(fx); });
  }
  // Raised at once, hence before the delayed effect and before the steps a derived action adds
  // after its base call.
  if (_onAct.IsSet()) _onAct.Raise(Describe());
}

CharacterInteraction* BookAction::TargetInteraction(const char* step) const {
  engine::GameObject* t = _target.get();
  CharacterInteraction* c = t ? t->GetComponent<CharacterInteraction>() : nullptr;
  if (!c) engine::Log::Warning(Describe() + ": " + step + ": the target has no CharacterInteraction");
  return c;
}

CharacterRagdoll* BookAction::TargetRagdoll(const char* step) const {
  engine::GameObject* t = _target.get();
  CharacterRagdoll* r = t ? t->GetComponent<CharacterRagdoll>() : nullptr;
  if (!r) engine::Log::Warning(Describe() + ": " + step + ": the target has no CharacterRagdoll");
  return r;
}

void BookAction::KillTarget() {
  // Tested here so that a missing target gives one warning instead of one from each helper below.
  if (!_target) {
    engine::Log::Warning(Describe() + ": kill without a target");
    return;
  }
  if (CharacterRagdoll* r = TargetRagdoll("kill")) r->Enable(true);
  if (CharacterInteraction* c = TargetInteraction("kill")) c->set_IsDead(true);
  if (auto* root = Quillkit::BNManager::instance.get(); root && root->vibrationManager())
    root->vibrationManager()->HeavyImpact();
}

void BookAction::PlayTargetFx(CharacterFxs::FXName fx) {
  // Returns before the lookup, so an action without an effect logs nothing about its target.
  if (fx == CharacterFxs::FXName::None) return;
  CharacterInteraction* c = TargetInteraction("death effect");
  if (!c) return;
  if (CharacterFxs* fxs = c->Fxs())
    fxs->PlayFX(fx);
  else
    engine::Log::Warning(Describe() + ": death effect: the target has no CharacterFxs");
}

void BookAction::PlaySound() {
  if (!soundName.empty()) PlayNotebookEffect(soundName, 1.0f, 0.03f);
}

// Compares object identity, so a child of the target does not match, and a null on either side
// gives false.
bool BookAction::IsTarget(const engine::GameObject* other) const { return other && _target && other == _target.get(); }

}  // namespace Brannoc
