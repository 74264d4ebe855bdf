#pragma once
// GizmoPoint: marks a point of a level for level authoring; it does nothing while playing.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class GizmoPoint : public BNBehaviour {};

}  // namespace Brannoc
