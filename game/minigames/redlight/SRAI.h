#pragma once
// SRAI: a computer runner of the red-light race. It heads for _targetPos once the game is
// Playing (after 0 to 1.5 s), stops on the watcher's Stop after 0 to 1 s, restarts 0.5 to 1.5 s
// after a red phase ends, stops for good on reaching its target (within 0.5), and dies as a
// ragdoll if it is still moving once red has begun (a stop delay above 0.5 s). Its ragdoll never
// blocks the player (collisions with Map.playerColSolarGame are ignored). It falls (trigger
// "Fall") below height 0.25. It decorates the race and never decides it.
//
// Its movement and the red test do not depend on the game state. A dead runner ignores every
// later watcher event; dying removes this component (the ragdoll stays).
#include <vector>

#include "engine/core/Ref.h"
#include "game/frame/BNBehaviour.h"
#include "game/frame/Game.h"
#include "game/minigames/redlight/SRDemon.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

namespace Brannoc {

class SRAI : public BNBehaviour {
 public:
  static constexpr float SPEED = 150;
  static constexpr float FALL_HEIGHT = 0.25f;
  static constexpr float ARRIVE_DISTANCE = 0.5f;

  // Map-template settings.
  engine::Ref<engine::Transform> _targetPos;
  engine::Ref<engine::GameObject> _animatedChar;
  engine::Ref<engine::GameObject> _ragdoll;

  // Found at creation and level start.
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<SRDemon> _demon;
  std::vector<engine::Ref<engine::Collider>> _colRagdoll;

  bool isAlive = true;
  bool isMoving = false;

  void StartMoving();
  void StopMoving();
  void Die();
  void CheckIfFalling();
  void OnStateChanged(Game::States state);
  void OnDemonStateUpdate(SRDemon::e_onUpdate event);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnDestroy() override;

 private:
  void SetRun(bool run);
  engine::Ref<Game> _subscribedGame;
};

}  // namespace Brannoc
