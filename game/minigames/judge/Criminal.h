#pragma once
// Criminal: one of the two people before the judge. Its name is shown on its label; its body is
// animation-driven (kinematic, no gravity) until it dies and falls as a ragdoll.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc::JudgeGame {

class Criminal : public BNBehaviour {
 public:
  std::string _name;
  bool isMan = true;

  const std::string& Name() const { return _name; }
  bool DeadBool() const { return _dead; }

  // Dies once: the death sounds, the "Death" trigger, and 0.3 s later the ragdoll fall.
  void Dead();
  // The death sounds only.
  void Death();
  void Laugh();

 protected:
  void OnCreate() override;

 private:
  void SetBodiesFalling(bool falling);
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Animator> _anim;
  bool _dead = false;
};

}  // namespace Brannoc::JudgeGame
