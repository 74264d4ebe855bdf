#pragma once
// PanGesture: one finger moving across the screen.
//
// - Begins on the first frame after the press on which the finger has moved away from where it
//   went down by a non-zero distance of at least `threshold` pixels. With the default threshold
//   0 that is the first frame with a move after the press (no move, no pan: a touch that stays
//   put never begins one).
// - The frame it begins reports Began and then, in the same frame, Executing. Began carries
//   delta 0; that first Executing carries the whole movement since the press. Afterwards every
//   frame on which the finger moves reports Executing with the movement since the previous
//   report. So the deltas of the Executing reports always add up to the distance.
// - The release reports Ended (after one last Executing when the release point differs from
//   the last reported one), with delta 0.
// - distance: from the press point to the current point. focus: the current point.
// All in screen pixels (origin bottom-left, y up). It may fail to begin when an exclusive
// gesture already began in this touch (see GestureRecognizer.h); it then waits for the next
// press.
#include "engine/input/GestureRecognizer.h"

namespace engine {

class PanGesture : public GestureRecognizerOf<PanGesture> {
 public:
  float threshold = 0;  // pixels

  float deltaX() const { return delta_.x; }
  float deltaY() const { return delta_.y; }
  float distanceX() const { return distance_.x; }
  float distanceY() const { return distance_.y; }
  Vector2 delta() const { return delta_; }
  Vector2 distance() const { return distance_; }

 protected:
  void Update(const PointerSample& p) override;
  void Reset() override;

 private:
  void ReportAt(GestureState s, Vector2 position, Vector2 delta);

  Vector2 start_, last_, delta_, distance_;
  bool tracking_ = false;
};

}  // namespace engine
