#pragma once
// TapGesture: a short press without movement. On the release frame it reports Ended (the tap,
// its only report) when the finger was down for at most `maxDuration` seconds of unscaled time
// and never moved more than `maxMovement` pixels from where it went down. focus: the release
// point in screen pixels. Set allowSimultaneous to let it recognise while another gesture
// (a pan) runs in the same touch.
#include "engine/input/GestureRecognizer.h"

namespace engine {

class TapGesture : public GestureRecognizerOf<TapGesture> {
 public:
  float maxMovement = 20;    // pixels
  float maxDuration = 0.5f;  // seconds

 protected:
  void Update(const PointerSample& p) override;
  void Reset() override;

 private:
  Vector2 start_;
  bool tracking_ = false;
};

}  // namespace engine
