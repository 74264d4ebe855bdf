/*
 * Controls one walker: it waits until it is readied, walks forward with its start animation, and
 * falls as a ragdoll some time after being killed. Readiness and death come from outside through
 * set_IsReady and Kill, and OnUpdate acts on them. Its name label pulses and is turned to the main
 * camera every frame, independently of the walking.
 */
#include "game/minigames/god/Guy.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/frame/Game.h"
#include "game/people/CharacterRagdoll.h"
#include "game/people/PeopleSupport.h"

namespace Brannoc::GodGame {

namespace {
constexpr float kLabelPulse = 0.0002f;
constexpr float kLabelPulseSeconds = 0.75f;
}  // namespace

void Guy::OnCreate() {
  BNBehaviour::OnCreate();
  _anim.Reset(GetComponent<engine::Animator>());
  if (_anim) _anim->SetTrigger("idle_up");
  _canvas.Reset(GetComponentInChildren<engine::Canvas>());
  if (!_canvas) {
    engine::Log::Warning("Guy " + gameObject()->name + ": no label canvas below it; the walker has no name label");
    return;
  }
  engine::Transform* label = _canvas->transform();
  // The pulse is added to the label's current scale, so the scale set on the label is the low
  // point of the swing.
  engine::Vector3 pulse = label->localScale() + engine::Vector3{kLabelPulse, kLabelPulse, kLabelPulse};
  // Loops without end, back and forth, so one full pulse takes 1.5 s.
  engine::Tweens::Scale(label, pulse, kLabelPulseSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void Guy::OnStart() {
  EnableRagdoll(false);
  // A start guy plays his animation from the beginning, but he does not move until _startPlay is
  // set in OnUpdate.
  if (_isStartGuy && _anim) _anim->SetTrigger(_startAnim);
}

void Guy::OnUpdate() {
  Game* g = game();
  // _startPlay latches, so the start trigger is sent here once and not on each frame.
  if (g && g->state() == Game::States::Playing && _isReady && !_startPlay && !_isDead) {
    _startPlay = true;
    if (_anim) _anim->SetTrigger(_startAnim);
  }
  if (_startPlay && !_isDead) transform()->Translate(transform()->forward() * (_speed * engine::Time::deltaTime()));
  if (_canvas) {
    if (engine::Camera* cam = engine::Camera::main()) FaceCameraReadable(_canvas->transform(), *cam->transform());
  }
}

void Guy::Kill(const std::string& animTrigger, float ragdollDelay) {
  // A second kill is ignored, so the first death's animation and ragdoll delay stand.
  if (_isDead) return;
  _isDead = true;
  if (_anim) _anim->SetTrigger(animTrigger);
  if (_canvas) _canvas->gameObject()->SetActive(false);
  // Written as a negated comparison because any comparison with NaN is false; a plain test for
  // below zero would let NaN through to the timer.
  if (!(ragdollDelay >= 0)) ragdollDelay = 0;  // negative or NaN: at once (on a later frame)
  // The delay lets the death animation play before the ragdoll takes over the body.
  InvokeCallback(ragdollDelay, [this] { EnableRagdoll(true); });
}

void Guy::SetTextColor(const engine::Color& color) {
  if (!_canvas) return;
  if (auto* text = _canvas->GetComponentInChildren<engine::Text>(true)) text->color = color;
}

void Guy::EnableRagdoll(bool enable) {
  if (auto* ragdoll = GetComponent<CharacterRagdoll>()) ragdoll->Enable(enable);
}

}  // namespace Brannoc::GodGame
