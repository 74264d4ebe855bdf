/*
 * Receives one screen-wide pan and hands it to the movables of the current map. Reset collects
 * that list and must be called again when the map or its movables change; OnPan then forwards each
 * phase while Game is Playing. The gesture is registered at creation and removed at destruction.
 */
#include "game/frame/PanController.h"

#include "engine/input/Gestures.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"

namespace Brannoc {

void PanController::OnCreate() {
  BNBehaviour::OnCreate();
  engine::Gestures* gestures = engine::Gestures::Current();
  if (!gestures) return;
  // A repeated creation would otherwise leave two gestures registered and deliver each pan twice.
  if (_pan) gestures->Remove(_pan);
  _pan = std::make_shared<engine::PanGesture>();
  _pan->threshold = 0;
  _pan->stateUpdated.Add([this](engine::PanGesture& p) { OnPan(p); }, this);
  gestures->Add(_pan);
}

void PanController::OnDestroy() {
  if (_pan) {
    if (engine::Gestures* gestures = engine::Gestures::Current()) gestures->Remove(_pan);
  }
  BNBehaviour::OnDestroy();
}

void PanController::Reset() {
  // Cleared before the test, so without a map no movable of the former one remains listed.
  _movables.clear();
  if (!GAME || !GAME->map) return;
  for (Movable* m : GAME->map->gameObject()->GetComponentsInChildren<Movable>(false)) _movables.emplace_back(m);
}

void PanController::OnPan(engine::PanGesture& pan) {
  // Tested on every event, not just the first: a pan that outlasts Playing sends no up.
  if (!GAME || GAME->state() != Game::States::Playing) return;
  float s = ScreenScaleH();
  // a snapshot: movables may be destroyed by what they do
  std::vector<engine::Ref<Movable>> list = _movables;
  switch (pan.state()) {
    case engine::GestureState::Began:
      for (auto& m : list)
        if (m) {
          m->GesturePanDown();
          // Tested again because the call before may have destroyed the movable.
          if (m) m->GesturePanDown(pan);
        }
      break;
    case engine::GestureState::Executing: {
      // Dividing by the scale makes amounts independent of resolution: 30 pixels at scale 1.5
      // arrive as 20.
      float dx = pan.deltaX() / s, dy = pan.deltaY() / s;
      float DX = pan.distanceX() / s, DY = pan.distanceY() / s;
      for (auto& m : list) {
        if (m) m->GesturePan(pan);
        if (m) m->GesturePanDistance(DX, DY);
        if (m) m->GesturePanDelta(dx, dy);
        if (m) m->GesturePanDelta(dx, dy, pan);
        if (m) m->GesturePanDeltaX(dx);
        if (m) m->GesturePanDeltaX(dx, pan);
        if (m) m->GesturePanDeltaY(dy);
        if (m) m->GesturePanDeltaY(dy, pan);
      }
      break;
    }
    case engine::GestureState::Ended:
      for (auto& m : list) {
        if (m) m->GesturePanUp();
        if (m) m->GesturePanUp(pan);
      }
      break;
    default:
      break;
  }
}

}  // namespace Brannoc
