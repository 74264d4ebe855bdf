#pragma once
// LettersLine: one straight segment of the path drawn across the letter wheel. The controller only
// sets its two ends; the line template draws the segment between them (LineStroke).
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc::TvKiller {

class LettersLine : public BNBehaviour {
 public:
  engine::Ref<engine::Transform> pos1;
  engine::Ref<engine::Transform> pos2;
};

}  // namespace Brannoc::TvKiller
