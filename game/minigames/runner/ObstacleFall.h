#pragma once
// ObstacleFall: rises by _distance over _upDuration, waits 1 s, shakes for _shakeDuration, drops
// back by _distance over _downDuration (out-expo), waits 1 s, and starts again; each cycle ends
// where it began. Durations that are not positive and finite leave it still (logged).
#include "engine/core/Task.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class ObstacleFall : public BNBehaviour {
 public:
  float _upDuration = 2;
  float _shakeDuration = 1;
  float _downDuration = 0.5f;
  float _distance = 3;

 protected:
  void OnStart() override;

 private:
  engine::Task Cycle();
};

}  // namespace Brannoc
