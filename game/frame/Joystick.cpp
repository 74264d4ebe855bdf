/*
 * Routes the down, move and up of a pan through UpdateJoystick, which raises onMove; OnStart has
 * the PanController collect its movables afresh.
 */
#include "game/frame/Joystick.h"

#include "game/frame/Game.h"
#include "game/frame/PanController.h"

namespace Brannoc {

void Joystick::OnStart() {
  if (GAME)
    if (auto* pc = GAME->GetComponent<PanController>()) pc->Reset();
}

void Joystick::GesturePanDown(engine::PanGesture& pan) {
  _startPos = _pos = pan.focus();
  UpdateJoystick(e_Action::BEGAN);
}

void Joystick::GesturePan(engine::PanGesture& pan) {
  _pos = pan.focus();
  UpdateJoystick(e_Action::EXECUTING);
}

void Joystick::GesturePanUp(engine::PanGesture&) { UpdateJoystick(e_Action::ENDED); }

void Joystick::UpdateJoystick(e_Action action) {
  float scale = ScreenScaleH();
  float m = MAX_DISTANCE * scale;
  // With the origin at x = 0, the finger at 300 and m = 200, the origin moves to 100, so the
  // raised direction has length 1.
  if (engine::Vector2::Distance(_startPos, _pos) > m)
    _startPos = _pos + engine::Vector2::ClampMagnitude(_startPos - _pos, m);
  onMove.Raise(((_pos - _startPos) / scale) / MAX_DISTANCE, action);
}

}  // namespace Brannoc
