/*
 * Fails a press as soon as it moves too far or lasts too long, without waiting for the release; a
 * release within both limits reports Ended if MayBegin() allows it.
 */
#include "engine/input/TapGesture.h"

namespace engine {

void TapGesture::Reset() {
  GestureRecognizer::Reset();
  tracking_ = false;
}

void TapGesture::Update(const PointerSample& p) {
  if (p.down) {
    Reset();
    tracking_ = true;
    start_ = p.position;
    focus_ = p.position;
    return;
  }
  if (!tracking_) return;
  // Comes before the release test, so the release sample has to meet both limits too.
  if (Vector2::Distance(p.position, start_) > maxMovement || p.time - p.pressTime > maxDuration + 1e-6) {
    SetStateSilently(GestureState::Failed);
    tracking_ = false;
    return;
  }
  if (!p.up) return;
  tracking_ = false;
  if (!MayBegin()) {
    SetStateSilently(GestureState::Failed);
    return;
  }
  focus_ = p.position;
  Report(GestureState::Ended);
}

}  // namespace engine
