#pragma once
// AnimationEffect: spawns the death effect where `_position` is, when a death animation's event
// calls EffectDeath; the copy is destroyed 1 s later.
#include "engine/assets/Prefab.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc::JudgeGame {

class AnimationEffect : public BNBehaviour {
 public:
  engine::PrefabRef _Fx;
  engine::Ref<engine::GameObject> _position;

  void EffectDeath();
};

}  // namespace Brannoc::JudgeGame
