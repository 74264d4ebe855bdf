/*
 * Drives an attacker through three stages: a delayed activation that looks up what he needs, a
 * walk towards the player's body, and a single delayed strike that loses the level. OnUpdate does
 * the walking and decides when to strike, while Strike runs from a timer and therefore checks
 * again whether he has died. Death is read from his CharacterInteraction and ends the walk.
 */
#include "game/frame/Warrior.h"

#include "engine/anim/Animator.h"
#include "game/frame/Game.h"
#include "game/people/Character.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/CharacterRagdoll.h"
#include "game/people/PeopleSupport.h"

namespace Brannoc {

void Warrior::OnStart() {
  // Keeps OnUpdate from running until Activate has found the references and enables the component
  // again.
  set_enabled(false);
  _speed = 0.5f;
  InvokeCallback(ACTIVATION_DELAY, [this] { Activate(); });
}

void Warrior::Activate() {
  engine::World* w = world();
  Character* body = w ? w->FindObjectOfType<Character>() : nullptr;
  _target.Reset(body ? body->transform() : nullptr);
  if (!body) engine::Log::Warning(engine::Str(gameObject()->Path(), ": Warrior finds no player body to charge"));
  _anim.Reset(GetComponent<engine::Animator>());
  if (_anim) _anim->SetLayerWeight(1, 1);
  _interaction.Reset(GetComponent<CharacterInteraction>());
  if (!_interaction)
    engine::Log::Warning(engine::Str(gameObject()->Path(), ": Warrior has no CharacterInteraction; he cannot die"));
  set_enabled(true);
}

bool Warrior::Dead() const { return _interaction && _interaction->IsDead(); }

void Warrior::OnUpdate() {
  if (!_target) return;
  bool playing = GAME && GAME->state() == Game::States::Playing;
  engine::Transform* t = transform();
  if (playing && !_hasReachTarget && !Dead()) {
    engine::Vector3 goal = _target->position();
    // Taking over his own height makes the distance below purely horizontal and keeps him level
    // while he walks and turns.
    goal.y = t->position().y;
    FaceTowards(t, goal);
    if (engine::Vector3::Distance(t->position(), goal) > STRIKE_DISTANCE) {
      // The step scales with frame time: at speed 0.5 a frame of 0.02 s moves him 0.01 units.
      t->set_position(engine::Vector3::MoveTowards(t->position(), goal, _speed * engine::Time::deltaTime()));
      if (_anim) _anim->SetTrigger("run");
    } else {
      // Set before the timer starts, so later frames skip this branch and the strike is scheduled
      // only once.
      _hasReachTarget = true;
      if (_anim) {
        _anim->ResetTrigger("run");
        _anim->SetTrigger("idle_up");
      }
      InvokeCallback(STRIKE_DELAY, [this] { Strike(); });
    }
  } else if (Dead()) {
    if (_anim) _anim->SetLayerWeight(1, 0);
    if (auto* r = GetComponent<CharacterRagdoll>()) {
      r->Enable(true);
      r->AddForce(t->forward() * DEAD_PUSH, engine::ForceMode::Impulse);
    }
  }
}

void Warrior::Strike() {
  // He may have been killed during STRIKE_DELAY, in which case the strike must not cost the level.
  if (Dead()) return;
  if (_anim) _anim->SetTrigger("hit");
  if (GAME && GAME->state() != Game::States::Win) GAME->set_state(Game::States::Lose);
}

}  // namespace Brannoc
