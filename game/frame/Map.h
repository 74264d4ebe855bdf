#pragma once
// Map: the root component of every level template.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class Map : public BNBehaviour {};

}  // namespace Brannoc
