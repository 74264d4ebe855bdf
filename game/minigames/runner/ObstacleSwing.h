#pragma once
// ObstacleSwing: swings about its own z axis between its start angle and the start angle plus
// _maxAngle, over _duration each way, with _ease, for ever.
#include "engine/tween/Ease.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class ObstacleSwing : public BNBehaviour {
 public:
  float _maxAngle = 45;
  float _duration = 1;
  engine::Ease _ease = engine::Ease::InOutSine;

 protected:
  void OnStart() override;
};

}  // namespace Brannoc
