#pragma once
// RunnerGame: holds a reference to the map's group of obstacles; no behaviour.
#include "game/frame/BNBehaviour.h"

namespace Brannoc::RunnerGame {

class RunnerGame : public BNBehaviour {
 public:
  engine::Ref<engine::GameObject> obstacles;
};

}  // namespace Brannoc::RunnerGame
