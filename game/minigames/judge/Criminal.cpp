/*
 * Switches one character from animated to physical when it dies. OnCreate finds the animator and
 * label and holds the bodies kinematic; Dead latches `_dead`, plays the sounds through Death and
 * releases the bodies after a delay. Without a sound manager it dies silently.
 */
#include "game/minigames/judge/Criminal.h"

#include "engine/physics/Rigidbody.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

namespace Brannoc::JudgeGame {

namespace {
Quillkit::SoundManager* sound() {
  auto* root = Quillkit::BNManager::instance.get();
  return root ? root->soundManager.get() : nullptr;
}
}  // namespace

void Criminal::OnCreate() {
  BNBehaviour::OnCreate();
  _anim.Reset(gameObject()->GetComponentInChildren<engine::Animator>());
  _text.Reset(gameObject()->GetComponentInChildren<engine::Text>());
  if (_text)
    _text->text = _name;
  else
    engine::Log::Warning("Criminal " + _name + ": no label text below it");
  SetBodiesFalling(false);
}

// Both flags flip together, so a body is either held by the animation or fully subject to gravity,
// never half of each.
void Criminal::SetBodiesFalling(bool falling) {
  for (engine::Rigidbody* rb : gameObject()->GetComponentsInChildren<engine::Rigidbody>(false)) {
    rb->set_isKinematic(!falling);
    rb->set_useGravity(falling);
  }
}

void Criminal::Dead() {
  if (_dead) return;
  _dead = true;
  Death();
  if (_anim) _anim->SetTrigger("Death");
  InvokeCallback(0.3f, [this] {
    // The animator goes off before the bodies are released, otherwise it would keep posing the
    // limbs that physics now moves.
    if (_anim) _anim->set_enabled(false);
    SetBodiesFalling(true);
  });
}

void Criminal::Death() {
  Quillkit::SoundManager* s = sound();
  if (!s) return;
  s->PlayEffect("Crack", 1.0f, "", 0.03f);
  std::string voice = isMan ? "ManDeath" + std::to_string(engine::Random::RangeInt(1, 7))
                            : "WomanDeath" + std::to_string(engine::Random::RangeInt(1, 5));
  s->PlayEffect(voice, 1.0f, engine::Random::Range(0.8f, 1.2f), "", 0.03f);
}

void Criminal::Laugh() {
  if (_anim) _anim->SetTrigger("Laugh");
}

}  // namespace Brannoc::JudgeGame
