#pragma once
// JudgeGame::Character: the judge mini-game's controller. Pressing one of the two buttons
// writes that criminal's name (hand, writing sound, the ink mask filling), 1 s later he dies
// and the other laughs, and 1.8 s after the press the level is won. Only the first press counts.
#include "engine/ui/Image.h"
#include "game/frame/Movable.h"

namespace Brannoc::JudgeGame {

class Character : public Movable {
 public:
  engine::Ref<engine::GameObject> _leftCriminal, _rightCriminal;
  engine::Ref<engine::GameObject> _leftWritePos, _rightWritePos;
  engine::Ref<engine::GameObject> _leftButton, _rightButton;
  engine::Ref<engine::GameObject> _leftName, _rightName;
  engine::Ref<engine::GameObject> _hand;

  void KillLeft();
  void KillRight();
  bool ended() const { return _end; }

 protected:
  void OnStart() override;

 private:
  void Kill(engine::GameObject* criminal, engine::GameObject* button, engine::GameObject* writePos,
            engine::GameObject* nameLine, engine::GameObject* other);
  bool _end = false;
};

}  // namespace Brannoc::JudgeGame
