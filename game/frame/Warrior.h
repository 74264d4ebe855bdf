#pragma once
// Warrior: turns a person of a notebook level into an attacker who walks at the player and
// loses the level when he gets within striking distance. It sits on the person's object, with
// its CharacterInteraction, CharacterRagdoll and animator.
//
// - Start: the component disables itself, `_speed` := 0.5, and 0.5 s later activates: `_target`
//   := the first player body (Character) in the scene, `_anim` := its own animator (layer 1 to
//   weight 1), `_interaction` := its own CharacterInteraction; then it enables itself.
// - Every frame while enabled, with a target: while Playing, not striking and not dead, he
//   faces the target and walks straight at it (on the ground plane: his height is kept) at
//   `_speed`, with the trigger "run", until within STRIKE_DISTANCE; then the strike starts:
//   "run" is reset, "idle_up" set, and 0.5 s later, unless he is dead by then, "hit" and, unless
//   the game is already won, Lose. Otherwise, once he is dead, every frame: layer 1 to weight 0,
//   ragdoll on, and an impulse of 0.05 x his forward on the ragdoll.
// - Outside Playing he stands still (a dead warrior's body is still pushed).
// - Without a player body he never moves; without a CharacterInteraction he cannot die (logged).
#include "game/frame/BNBehaviour.h"

namespace engine {
class Animator;
}

namespace Brannoc {

class CharacterInteraction;

class Warrior : public BNBehaviour {
 public:
  float _speed = 5;

  static constexpr float STRIKE_DISTANCE = 1.5f;
  static constexpr float STRIKE_DELAY = 0.5f;
  static constexpr float ACTIVATION_DELAY = 0.5f;
  static constexpr float DEAD_PUSH = 0.05f;

  bool HasReachTarget() const { return _hasReachTarget; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Activate();
  void Strike();
  bool Dead() const;

  engine::Ref<CharacterInteraction> _interaction;
  engine::Ref<engine::Transform> _target;
  engine::Ref<engine::Animator> _anim;
  bool _hasReachTarget = false;
};

}  // namespace Brannoc
