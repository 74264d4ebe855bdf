/*
 * Slides a platform between two local positions with one tween at a time. Both directions go
 * through MoveTo, which checks the settings, drops the running tween and scales the time to the
 * distance left.
 */
#include "game/minigames/souls/MovingPlatform.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Brannoc {

void MovingPlatform::OnCreate() {
  // Recorded before anything moves the platform, as it is both the way back and one end of the
  // full distance.
  _startPosition = transform()->localPosition();
  Activable::OnCreate();
}

void MovingPlatform::OnDestroy() {
  // A tween left running would go on writing to a destroyed transform.
  engine::Tweens::Kill(transform());
  Activable::OnDestroy();
}

void MovingPlatform::MoveToEnd() {
  if (endPosition)
    MoveTo(endPosition->localPosition());
  else
    MoveTo(_startPosition);  // logs and stays
}

void MovingPlatform::MoveToStart() { MoveTo(_startPosition); }

void MovingPlatform::MoveTo(const engine::Vector3& target) {
  if (!endPosition || !std::isfinite(travelTime) || travelTime <= 0) {
    if (!_warned)
      engine::Log::Warning("MovingPlatform " + gameObject()->Path() +
                           (endPosition ? ": travelTime is not a positive number" : ": no endPosition") +
                           "; it does not move");
    _warned = true;
    return;
  }
  engine::Transform* t = transform();
  engine::Tweens::Kill(t);
  const float full = engine::Vector3::Distance(endPosition->localPosition(), _startPosition);
  const float left = engine::Vector3::Distance(t->localPosition(), target);
  // With travelTime 4 and a whole way of 10, turning back after 3 units takes 4 * 3 / 10 = 1.2 s.
  // A whole way of 0 skips the division.
  const float duration = full > 0 ? travelTime * left / full : 0.0f;
  _tween = engine::Tweens::LocalMove(t, target, duration);
  _tween.SetEase(engine::Ease::InOutSine);
}

}  // namespace Brannoc
