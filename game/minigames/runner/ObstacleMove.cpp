/*
 * Starts either a self-looping tween or, for the centred sweep, a coroutine that chains tweens by
 * waiting for their durations.
 */
#include "game/minigames/runner/ObstacleMove.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Brannoc {

void ObstacleMove::OnStart() {
  if (!(std::isfinite(_duration) && _duration > 0) || !std::isfinite(_distance)) {
    engine::Log::Warning("ObstacleMove " + gameObject()->name +
                         ": the duration must be positive and the distance finite; it stays still");
    return;
  }
  engine::Transform* t = transform();
  if (!_center) {
    engine::Tweens::Move(t, t->position() + t->right() * _distance, _duration)
        .SetEase(_ease)
        .SetLoops(-1, engine::LoopType::Yoyo);
    return;
  }
  StartTask(Cycle());
}

engine::Task ObstacleMove::Cycle() {
  engine::Transform* t = transform();
  // This first move covers half the sweep, bringing the obstacle to the far end where the loop
  // expects it.
  engine::Tweens::Move(t, t->position() + t->right() * _distance, _duration).SetEase(_ease);
  co_await engine::Wait(_duration);
  for (;;) {
    // With distance 1 and start 0, the sweep runs from 1 to -1, hence twice the distance and twice
    // the duration.
    engine::Tweens::Move(t, t->position() - t->right() * (2 * _distance), 2 * _duration)
        .SetEase(_ease)
        .OnComplete([this, t] {
          engine::Tweens::Move(t, t->position() + t->right() * (2 * _distance), 2 * _duration).SetEase(_ease);
        });
    co_await engine::Wait(4 * _duration);
  }
}

}  // namespace Brannoc
