#pragma once
// Joystick: a floating virtual joystick on top of the pan. The touch-down point is the origin;
// dragging farther than MAX_DISTANCE reference pixels drags the origin along. onMove reports a
// direction of length at most 1 with the phase of the gesture.
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "game/frame/Movable.h"

namespace Brannoc {

class Joystick : public Movable {
 public:
  enum class e_Action { BEGAN = 0, EXECUTING = 1, ENDED = 2 };
  static constexpr float MAX_DISTANCE = 200;

  engine::Event<engine::Vector2, e_Action> onMove;

  void GesturePanDown(engine::PanGesture& pan) override;
  void GesturePan(engine::PanGesture& pan) override;
  void GesturePanUp(engine::PanGesture& pan) override;
  using Movable::GesturePanDown;
  using Movable::GesturePanUp;

 protected:
  void OnStart() override;

 private:
  void UpdateJoystick(e_Action action);
  engine::Vector2 _startPos, _pos;
};

}  // namespace Brannoc
