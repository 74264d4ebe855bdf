/*
 * Starts one endless tween at start, so no update code is needed.
 */
#include "game/minigames/runner/ObstacleRotate.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Brannoc {

void ObstacleRotate::OnStart() {
  if (!(std::isfinite(_duration) && _duration > 0)) {
    engine::Log::Warning("ObstacleRotate " + gameObject()->name + ": the duration must be positive; it stays still");
    return;
  }
  // Each restart jumps back by half a turn, which goes unseen on a shape that looks the same
  // turned by 180 degrees.
  engine::Tweens::RotateAround(transform(), {0, 0, 1}, 180, _duration)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace Brannoc
