/*
 * Validates the settings, then hands the whole swing to one endless tween.
 */
#include "game/minigames/runner/ObstacleSwing.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Brannoc {

void ObstacleSwing::OnStart() {
  if (!(std::isfinite(_duration) && _duration > 0) || !std::isfinite(_maxAngle)) {
    engine::Log::Warning("ObstacleSwing " + gameObject()->name +
                         ": the duration must be positive and the angle finite; it stays still");
    return;
  }
  // Yoyo plays every second loop backwards: with the defaults, 0 to 45 degrees and back takes 2 s.
  engine::Tweens::RotateAround(transform(), {0, 0, 1}, _maxAngle, _duration)
      .SetEase(_ease)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace Brannoc
