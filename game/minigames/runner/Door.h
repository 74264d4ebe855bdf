#pragma once
// Door: a gate the runner passes through; it only carries the points it adds to the bar.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class Door : public BNBehaviour {
 public:
  float points = 100;
};

}  // namespace Brannoc
