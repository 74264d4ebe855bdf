#pragma once
// AttackTarget: an enemy shoots the target, who runs at it.
// - Action(): base part; "run_v2" on the target's animator and "shoot" on the enemy's (each on
//   the object itself); the target moves to the enemy's position over 3 s and both turn to face
//   each other over 0.5 s. 1.5 s later: `_fxShoot` plays, the target's tweens stop, its ragdoll
//   goes on and every ragdoll body gets an impulse of 5 away from the enemy; 1 s after that the
//   enemy gets "idle_gun".
// - The target is never marked dead (the notebook has counted the kill already).
// Without `_enemy` the action logs and does only the base part.
#include "game/notebook/BookAction.h"

namespace engine {
class ParticleSystem;
}

namespace Brannoc {

class AttackTarget : public BookAction {
 public:
  engine::Ref<engine::GameObject> _enemy;
  engine::Ref<engine::ParticleSystem> _fxShoot;

  static constexpr float SHOT_IMPULSE = 5;

  void Action() override;

 private:
  void Shoot();
};

}  // namespace Brannoc
