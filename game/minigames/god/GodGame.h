#pragma once
// GodGame: the marker component of a god level's map; no fields and no behaviour of its own.
#include "game/frame/BNBehaviour.h"

namespace Brannoc::GodGame {

class GodGame : public BNBehaviour {};

}  // namespace Brannoc::GodGame
