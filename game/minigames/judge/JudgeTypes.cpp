// Reflection registration of the judge mini-game.
#include "engine/assets/Reflection.h"
#include "game/minigames/judge/AnimationEffect.h"
#include "game/minigames/judge/Criminal.h"
#include "game/minigames/judge/JudgeCharacter.h"

namespace Brannoc::JudgeGame {

// Ties text names to C++ members. The strings are independent of the identifiers, so renaming a
// member leaves its registered name as it was, and changing a string changes the name that has to
// be used for it.
void RegisterJudgeTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  reg.Component<Character>("JudgeGame.Character")
      .Field("_leftCriminal", &Character::_leftCriminal)
      .Field("_rightCriminal", &Character::_rightCriminal)
      .Field("_leftWritePos", &Character::_leftWritePos)
      .Field("_rightWritePos", &Character::_rightWritePos)
      .Field("_leftButton", &Character::_leftButton)
      .Field("_rightButton", &Character::_rightButton)
      .Field("_leftName", &Character::_leftName)
      .Field("_rightName", &Character::_rightName)
      .Field("_hand", &Character::_hand)
      .Method("KillLeft", &Character::KillLeft)
      .Method("KillRight", &Character::KillRight);
  // `_text`, `_anim` and `_dead` stay out: OnCreate looks up the first two and Dead sets the last.
  // Unlike Character, this type is registered without the JudgeGame prefix.
  reg.Component<Criminal>("Criminal")
      .Field("_name", &Criminal::_name)
      .Field("isMan", &Criminal::isMan)
      .Method("Dead", &Criminal::Dead)
      .Method("Death", &Criminal::Death)
      .Method("Laugh", &Criminal::Laugh);
  // EffectDeath is registered by name because an animation event calls it.
  reg.Component<AnimationEffect>("AnimationEffect")
      .Field("_Fx", &AnimationEffect::_Fx)
      .Field("_position", &AnimationEffect::_position)
      .Method("EffectDeath", &AnimationEffect::EffectDeath);
}

}  // namespace Brannoc::JudgeGame
