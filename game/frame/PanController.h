#pragma once
// PanController: owns the one screen-wide pan gesture (threshold 0: it begins with the first
// movement) and forwards each of its updates, only while Playing, to the movables of the
// current map collected by Reset(), in hierarchy order: began -> GesturePanDown(),
// GesturePanDown(pan); executing -> GesturePan, GesturePanDistance, GesturePanDelta (both),
// GesturePanDeltaX (both), GesturePanDeltaY (both); ended -> GesturePanUp(), GesturePanUp(pan).
#include <memory>
#include <vector>

#include "engine/input/PanGesture.h"
#include "game/frame/Movable.h"

namespace Brannoc {

class PanController : public BNBehaviour {
 public:
  // Collects the movable components on active objects below the current map.
  void Reset();
  const std::vector<engine::Ref<Movable>>& movables() const { return _movables; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnPan(engine::PanGesture& pan);

  std::vector<engine::Ref<Movable>> _movables;
  std::shared_ptr<engine::PanGesture> _pan;
};

}  // namespace Brannoc
