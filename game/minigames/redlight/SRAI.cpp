/*
 * Moves a runner by two flags, `isAlive` and `isMoving`. Game state changes and watcher events do
 * not move it directly: they queue randomly delayed callbacks that set `isMoving`, and
 * OnFixedUpdate turns the flag into velocity. OnUpdate compares the flag with the watcher's
 * `canMove` and calls Die on a runner caught moving. Both subscriptions are made with `this` as
 * owner, and OnDestroy removes them by that owner.
 */
#include "game/minigames/redlight/SRAI.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/Map.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

namespace Brannoc {

void SRAI::OnCreate() {
  BNBehaviour::OnCreate();
  if (_animatedChar) _animatedChar->SetActive(true);
  if (_ragdoll) _ragdoll->SetActive(false);
  if (Game* g = game()) {
    g->onStateChange.Add([this](Game::States s) { OnStateChanged(s); }, this);
    // Remembers the very game subscribed to, so that OnDestroy unsubscribes from that one without
    // asking game() again.
    _subscribedGame.Reset(g);
  }
  engine::GameObject* self = gameObject();
  engine::Rigidbody* rb = self->GetComponent<engine::Rigidbody>();
  // A body on the runner itself wins; a child's is the fallback.
  _rb.Reset(rb ? rb : self->GetComponentInChildren<engine::Rigidbody>(true));
  _animator.Reset(self->GetComponentInChildren<engine::Animator>(true));
}

void SRAI::OnStart() {
  Game* g = game();
  if (g && g->map) _demon.Reset(g->map->gameObject()->GetComponentInChildren<SRDemon>(true));
  if (_demon)
    _demon->onUpdate.Add([this](SRDemon::e_onUpdate e) { OnDemonStateUpdate(e); }, this);
  else
    engine::Log::Warning("SRAI " + gameObject()->name + ": no SRDemon in the map; the runner never stops");
  if (!_targetPos)
    engine::Log::Warning("SRAI " + gameObject()->name + ": no target (_targetPos); the runner stays put");
  _colRagdoll.clear();
  if (_ragdoll)
    for (engine::Collider* c : _ragdoll->GetComponentsInChildren<engine::Collider>(true)) _colRagdoll.emplace_back(c);
}

void SRAI::OnDestroy() {
  BNBehaviour::OnDestroy();
  if (_demon) _demon->onUpdate.RemoveOwner(this);
  if (_subscribedGame) _subscribedGame->onStateChange.RemoveOwner(this);
}

void SRAI::OnStateChanged(Game::States state) {
  if (state == Game::States::Playing) {
    InvokeCallback(engine::Random::Range(0.0f, 1.5f), [this] {
      isMoving = true;
      SetRun(true);
    });
  } else if (state == Game::States::Win) {
    if (isAlive && _animator) _animator->SetTrigger("Dance");
  }
}

void SRAI::OnDemonStateUpdate(SRDemon::e_onUpdate event) {
  if (!isAlive) return;
  switch (event) {
    case SRDemon::e_onUpdate::CountFinished:
      // During green this is the count before red; otherwise red is ending.
      if (_demon && !_demon->canMove) InvokeCallback(engine::Random::Range(0.5f, 1.5f), [this] { StartMoving(); });
      break;
    case SRDemon::e_onUpdate::Stop:
      // Red begins when the watcher's 0.5 s turn ends. A delay of 0.3 s stops the runner in time;
      // with 0.8 s it is still moving at 0.5 s and OnUpdate kills it.
      InvokeCallback(engine::Random::Range(0.0f, 1.0f), [this] { StopMoving(); });
      break;
    case SRDemon::e_onUpdate::StartCount:
    case SRDemon::e_onUpdate::Go:
      break;
  }
}

void SRAI::OnUpdate() {
  if (isAlive && _demon && !_demon->canMove && isMoving) Die();
}

void SRAI::OnFixedUpdate() {
  CheckIfFalling();
  if (isAlive && isMoving && _targetPos && _rb) {
    const engine::Vector3 to = _targetPos->position() - transform()->position();
    // Compares squared lengths, which saves a square root: arrival means a squared distance below
    // 0.25.
    if (to.SqrLength() < ARRIVE_DISTANCE * ARRIVE_DISTANCE) {
      StopMoving();
    } else {
      // The step length scales the velocity itself, so speed depends on the fixed step: at 0.02 s
      // it is 150 * 0.02 = 3 units per second. Changing the step changes the runners' pace.
      engine::Vector3 v = to.Normalized() * (SPEED * engine::Time::fixedDeltaTime());
      v.y = _rb->velocity().y;  // gravity keeps acting
      _rb->set_velocity(v);
    }
  }
  // Cleared on each fixed step while standing, so that a bump cannot leave the runner spinning.
  if (!isMoving && _rb) _rb->set_angularVelocity(engine::Vector3());
}

void SRAI::CheckIfFalling() {
  // A height of exactly 0.25 still counts as standing. The `isAlive` test makes the trigger fire
  // once.
  if (!isAlive || transform()->position().y >= FALL_HEIGHT) return;
  isAlive = false;
  if (_animator) _animator->SetTrigger("Fall");
}

void SRAI::StartMoving() {
  SetRun(true);
  isMoving = true;
}

void SRAI::StopMoving() {
  isMoving = false;
  SetRun(false);
  if (_rb) {
    _rb->set_velocity(engine::Vector3());
    _rb->set_angularVelocity(engine::Vector3());
  }
}

void SRAI::Die() {
  if (!isAlive) return;
  Game* g = game();
  engine::Collider* player = g && g->map ? g->map->playerColSolarGame.get() : nullptr;
  if (player)
    for (const engine::Ref<engine::Collider>& c : _colRagdoll)
      if (c) engine::Physics::IgnoreCollision(c.get(), player);
  if (_animatedChar) _animatedChar->SetActive(false);
  if (auto* root = Quillkit::BNManager::instance.get()) {
    if (Quillkit::SoundManager* s = root->soundManager.get()) {
      const int hit = engine::Random::RangeInt(1, 4);
      s->PlayEffect("Hit" + std::to_string(hit), 1.0f, engine::Random::Range(0.8f, 1.2f), "", 0.03f);
    }
  }
  if (_ragdoll) _ragdoll->SetActive(true);
  isAlive = false;
  // Comes after `isAlive` is cleared and leaves the body at rest with "Run" off before the
  // component goes.
  StopMoving();
  world()->Destroy(this);
}

void SRAI::SetRun(bool run) {
  if (_animator) _animator->SetBool("Run", run);
}

}  // namespace Brannoc
