#pragma once
// AutoRotate: turns its object about its own vertical axis by `_speed` degrees per second of
// game time, every frame. A non-finite speed turns nothing.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class AutoRotate : public BNBehaviour {
 public:
  float _speed = 1000;

 protected:
  void OnUpdate() override;
};

}  // namespace Brannoc
