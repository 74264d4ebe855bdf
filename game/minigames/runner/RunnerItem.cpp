/*
 * Starts a single endless tween; no per-frame code is needed, since -1 loops never run out.
 */
#include "game/minigames/runner/RunnerItem.h"

#include "engine/tween/Tweens.h"

namespace Brannoc {

void RunnerItem::OnStart() {
  engine::Tweens::RotateAround(transform(), {0, 1, 0}, 180, 0.5f)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace Brannoc
