#pragma once
// ObstacleMove: slides along its own right axis. With _center it sweeps between start - _distance
// and start + _distance: first out to + _distance over _duration, then every 4 * _duration a
// full sweep to - _distance and back (2 * _duration each way). Without _center it goes out to
// start + _distance and back for ever (yoyo).
#include "engine/core/Task.h"
#include "engine/tween/Ease.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class ObstacleMove : public BNBehaviour {
 public:
  float _distance = 1;
  float _duration = 1;
  bool _center = true;
  engine::Ease _ease = engine::Ease::InOutSine;

 protected:
  void OnStart() override;

 private:
  engine::Task Cycle();
};

}  // namespace Brannoc
