/*
 * Follows one press from start_ and splits its movement into reports, with last_ as the point
 * reported before. With threshold 10, a press at (0,0) and samples at x = 6, 12 and 15 give
 * nothing, then Began and Executing with 12, then Executing with 3. Reports run handlers that may
 * reset the gesture, so tracking_ is tested again before a further report.
 */
#include "engine/input/PanGesture.h"

namespace engine {

void PanGesture::Reset() {
  GestureRecognizer::Reset();
  tracking_ = false;
  delta_ = distance_ = {};
}

void PanGesture::ReportAt(GestureState s, Vector2 position, Vector2 delta) {
  focus_ = position;
  delta_ = delta;
  distance_ = position - start_;
  last_ = position;
  Report(s);
}

void PanGesture::Update(const PointerSample& p) {
  if (p.down) {
    Reset();
    tracking_ = true;
    start_ = last_ = p.position;
    return;
  }
  if (!tracking_) return;
  GestureState s = state();
  // A sample with held false cannot begin a pan, so movement that first shows up with the release
  // is dropped.
  if (s == GestureState::Possible && p.held) {
    Vector2 moved = p.position - start_;
    float d = moved.Length();
    if (d > 0 && d >= threshold) {
      if (!MayBegin()) {
        SetStateSilently(GestureState::Failed);
        tracking_ = false;
        return;
      }
      ReportAt(GestureState::Began, p.position, {});
      if (!tracking_) return;  // a handler removed or reset it
      ReportAt(GestureState::Executing, p.position, moved);
    }
    return;
  }
  bool active = s == GestureState::Began || s == GestureState::Executing;
  if (!active) {
    if (p.up) tracking_ = false;
    return;
  }
  if (p.position != last_) {
    ReportAt(GestureState::Executing, p.position, p.position - last_);
    if (!tracking_) return;
  }
  if (p.up) {
    tracking_ = false;
    ReportAt(GestureState::Ended, p.position, {});
  }
}

}  // namespace engine
