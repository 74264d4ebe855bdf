#pragma once
// Movable: a receiver of the screen-wide pan, forwarded by the PanController while Playing.
// Amounts are screen pixels divided by the screen-height scale. All callbacks are empty here.
#include "engine/input/PanGesture.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class Movable : public BNBehaviour {
 public:
  virtual void GesturePan(engine::PanGesture&) {}
  virtual void GesturePanDelta(float, float) {}
  virtual void GesturePanDelta(float, float, engine::PanGesture&) {}
  virtual void GesturePanDeltaX(float) {}
  virtual void GesturePanDeltaX(float, engine::PanGesture&) {}
  virtual void GesturePanDeltaY(float) {}
  virtual void GesturePanDeltaY(float, engine::PanGesture&) {}
  virtual void GesturePanDown() {}
  virtual void GesturePanDown(engine::PanGesture&) {}
  virtual void GesturePanUp() {}
  virtual void GesturePanUp(engine::PanGesture&) {}
  virtual void GesturePanDistance(float, float) {}
};

}  // namespace Brannoc
