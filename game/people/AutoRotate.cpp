/*
 * Turns the object about the up axis by a step scaled to frame time.
 */
#include "game/people/AutoRotate.h"

#include <cmath>

namespace Brannoc {

void AutoRotate::OnUpdate() {
  float step = _speed * engine::Time::deltaTime();
  // A NaN or infinite step would spoil the rotation for good, and a zero step changes nothing.
  if (!std::isfinite(step) || step == 0) return;
  transform()->Rotate(engine::Vector3::Up(), step, false);
}

}  // namespace Brannoc
