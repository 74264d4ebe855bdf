/*
 * Checks the settings once at start, then leaves the motion to an endless coroutine that starts
 * one tween at a time and waits it out.
 */
#include "game/minigames/runner/ObstacleFall.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Brannoc {

namespace {
// NaN and infinity are rejected as well as zero and negative values.
bool Positive(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

void ObstacleFall::OnStart() {
  if (!Positive(_upDuration) || !Positive(_shakeDuration) || !Positive(_downDuration) || !std::isfinite(_distance)) {
    engine::Log::Warning("ObstacleFall " + gameObject()->name +
                         ": durations must be positive and the distance finite; it stays still");
    return;
  }
  StartTask(Cycle());
}

engine::Task ObstacleFall::Cycle() {
  engine::Transform* t = transform();
  for (;;) {
    engine::Tweens::Move(t, t->position() + engine::Vector3::Up() * _distance, _upDuration)
        .SetEase(engine::Ease::Linear);
    // With the default 2 s rise this waits 3 s, so the shake starts from a settled position.
    co_await engine::Wait(_upDuration + 1);
    engine::Tweens::Shake(t, _shakeDuration, 0.1f, 10, 90, false, true).SetEase(engine::Ease::Linear);
    co_await engine::Wait(_shakeDuration);
    // Measured from the current position: a rise from 0 to 3 is followed by a drop back to 0.
    engine::Tweens::Move(t, t->position() + engine::Vector3::Down() * _distance, _downDuration)
        .SetEase(engine::Ease::OutExpo);
    co_await engine::Wait(_downDuration + 1);
  }
}

}  // namespace Brannoc
