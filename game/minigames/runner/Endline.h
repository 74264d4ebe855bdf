#pragma once
// Endline: marks the end of a runner track. The runner recognises it by its collider's tag
// "End"; the component itself has no fields.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class Endline : public BNBehaviour {};

}  // namespace Brannoc
