/*
 * Turns a held press into forward motion and settles how the race ends. Pan gestures and joystick
 * events set _panDown and the run animation; the physics step reads that flag and writes the
 * velocity. Falling, reaching the finish and Die() update _alive and _ended, which gate later
 * steps, and then schedule the game's final state through a delayed callback.
 */
#include "game/minigames/redlight/SRPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/minigames/redlight/SRDemon.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

namespace Brannoc {

namespace {
constexpr float kPlayerLoseDelay = 1.0f;
constexpr float kPlayerWinDelay = 1.5f;
const char* const kLetGoHint = "松开以停止";
}  // namespace

void SRPlayer::OnCreate() {
  Movable::OnCreate();
  engine::GameObject* self = gameObject();
  _joystick.Reset(self->GetComponent<Joystick>());
  engine::Rigidbody* rb = self->GetComponent<engine::Rigidbody>();
  // The object's own body is preferred; a body further down the hierarchy is the fallback.
  _rb.Reset(rb ? rb : self->GetComponentInChildren<engine::Rigidbody>(true));
  _anim.Reset(self->GetComponentInChildren<engine::Animator>(true));
  if (!_rb) engine::Log::Warning("SRPlayer " + self->name + ": no Rigidbody; the runner cannot move");
}

void SRPlayer::OnStart() {
  // The handler captures this, so it is registered with this as its owner and OnDestroy can remove
  // it by that owner.
  if (_joystick)
    _joystick->onMove.Add([this](engine::Vector2 pos, Joystick::e_Action action) { OnJoystickUpdated(pos, action); },
                          this);
  _panDown = false;
  _alive = true;
  _ended = false;
  Game* g = game();
  if (g && g->map) {
    bool finish = false;
    for (engine::Collider* c : g->map->gameObject()->GetComponentsInChildren<engine::Collider>(true))
      finish = finish || c->gameObject()->CompareTag("End");
    // A missing finish is merely logged; the race still starts.
    if (!finish)
      engine::Log::Warning("SRPlayer " + gameObject()->name +
                           ": no finish (a collider tagged \"End\") in the map; the race cannot be won");
  }
}

void SRPlayer::OnDestroy() {
  Movable::OnDestroy();
  if (_animated) _animated->SetActive(true);
  if (_ragdoll) _ragdoll->SetActive(false);
  if (_joystick) _joystick->onMove.RemoveOwner(this);
}

void SRPlayer::GesturePanDown() {
  Movable::GesturePanDown();
  if (_cta) _cta->SetBool("next", true);
  if (_textCta) _textCta->text = kLetGoHint;
  _panDown = true;
  SetRun(true);
  if (_fxWalk) _fxWalk->Play();
}

void SRPlayer::GesturePanUp() {
  if (_cta) _cta->SetTrigger("stop");
  Movable::GesturePanUp();
  _panDown = false;
  SetRun(false);
  if (_fxWalk) _fxWalk->Stop();
}

void SRPlayer::OnJoystickUpdated(engine::Vector2, Joystick::e_Action action) {
  switch (action) {
    case Joystick::e_Action::BEGAN:
      _panDown = true;
      SetRun(true);
      break;
    case Joystick::e_Action::EXECUTING:
      break;
    case Joystick::e_Action::ENDED:
      SetRun(false);
      _panDown = false;
      // Lowering the flag only stops OnFixedUpdate from writing a velocity, so the speed already
      // on the body is cleared here.
      Stand();
      break;
  }
}

void SRPlayer::OnFixedUpdate() {
  // The fall check comes first: it clears _alive, so the body is not driven in the step that
  // notices the fall.
  CheckIfFalling();
  if (_panDown && _alive && !_ended && _rb)
    _rb->set_velocity(transform()->forward() * (SPEED * engine::Time::fixedDeltaTime()));
}

void SRPlayer::CheckIfFalling() {
  // A height of exactly 0.25 is not yet a fall. Once _alive is false the check returns, so one
  // fall schedules one loss.
  if (!_alive || transform()->position().y >= FALL_HEIGHT) return;
  _alive = false;
  // With _ended set, a later Die() or contact with the finish returns early.
  _ended = true;
  if (_anim) _anim->SetTrigger(ANIM_FALL);
  LoseLater();
}

void SRPlayer::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject() || !other->gameObject()->CompareTag("End")) return;
  if (_ended) return;  // caught or fallen before reaching the line
  Game* g = game();
  if (g && g->map)
    if (SRDemon* demon = g->map->gameObject()->GetComponentInChildren<SRDemon>(true)) demon->Sad();
  // Set at once rather than with the delayed win, so a second contact or a Die() during the 1.5 s
  // wait is ignored.
  _ended = true;
  if (_anim) _anim->SetTrigger(ANIM_DANCE);
  if (auto* root = Quillkit::BNManager::instance.get())
    if (Quillkit::SoundManager* s = root->soundManager.get()) s->PlayEffect("Grow", 1.0f, "", 0.03f);
  InvokeCallback(kPlayerWinDelay, [this] {
    // The game is looked up again when the callback runs, as the pointer fetched 1.5 s earlier may
    // no longer hold.
    if (Game* gg = game()) gg->set_state(Game::States::Win);
  });
}

void SRPlayer::Die() {
  if (_ended) return;
  if (_animated) _animated->SetActive(false);
  if (_ragdoll) _ragdoll->SetActive(true);
  if (auto* root = Quillkit::BNManager::instance.get()) {
    if (Quillkit::SoundManager* s = root->soundManager.get()) {
      s->PlayEffect("Freeze", 1.0f, "", 0.03f);
      s->PlayEffect("LaughLittleDemon", 1.0f, "", 0.03f);
    }
  }
  _alive = false;
  Stand();
  if (_anim) _anim->set_enabled(false);
  LoseLater();
}

void SRPlayer::SetRun(bool run) {
  if (_anim) _anim->SetBool(ANIM_RUN, run);
}

void SRPlayer::Stand() {
  if (!_rb) return;
  _rb->set_velocity(engine::Vector3());
  _rb->set_angularVelocity(engine::Vector3());
}

void SRPlayer::LoseLater() {
  InvokeCallback(kPlayerLoseDelay, [this] {
    if (Game* g = game()) g->set_state(Game::States::Lose);
  });
}

}  // namespace Brannoc
