#pragma once
// PanController: owns the screen-wide pan gesture and forwards it to the current map's movables.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class PanController : public BNBehaviour {
 public:
  // Collects the movable components of the new map.
  void Reset();
};

}  // namespace Brannoc
