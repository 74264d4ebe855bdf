#pragma once
// ObstacleRotate: turns half a turn about its own z axis over _duration, linear, restarting from
// its start rotation for ever.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class ObstacleRotate : public BNBehaviour {
 public:
  float _duration = 1;

 protected:
  void OnStart() override;
};

}  // namespace Brannoc
