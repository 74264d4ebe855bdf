/*
 * Needs both the template and the marker: with either unset it logs a warning and spawns nothing,
 * and the copy ignores the marker's rotation.
 */
#include "game/minigames/judge/AnimationEffect.h"

namespace Brannoc::JudgeGame {

void AnimationEffect::EffectDeath() {
  if (!_Fx || !_position) {
    engine::Log::Warning("AnimationEffect: no effect template or position");
    return;
  }
  engine::GameObject* fx =
      engine::Instantiate(_Fx, _position->transform()->position(), engine::Quaternion::Identity(), nullptr);
  if (fx) world()->Destroy(fx, 1.0f);
}

}  // namespace Brannoc::JudgeGame
