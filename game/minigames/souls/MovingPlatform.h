#pragma once
// MovingPlatform: a part of the level that a switch sends from its start (its local position at
// creation) to the local position of `endPosition` (expected to share its parent), and back on
// Deactivate(). A move takes travelTime x (distance left / whole way), in-out sine, so a platform
// halfway there takes half the time and one already there a tween of zero duration; a whole way
// of length 0 takes 0 s. Activate() and Deactivate() move it and leave isActivated as it is.
// Without endPosition, or with a travelTime that is not a positive number, it logs once and
// stays put.
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "game/minigames/souls/Activable.h"

namespace Brannoc {

class MovingPlatform : public Activable {
 public:
  float travelTime = 1;  // seconds for the whole way
  engine::Ref<engine::Transform> endPosition;

  void Activate() override { MoveToEnd(); }
  void Deactivate() override { MoveToStart(); }
  void MoveToEnd();
  void MoveToStart();

  engine::Vector3 startPosition() const { return _startPosition; }
  // The tween of the last move (inert before any).
  const engine::Tween& tween() const { return _tween; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void MoveTo(const engine::Vector3& target);
  engine::Vector3 _startPosition;
  engine::Tween _tween;
  bool _warned = false;
};

}  // namespace Brannoc
