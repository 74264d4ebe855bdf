#pragma once
// VehicleAction: a vehicle drives into the target, who steps forward into its path.
// - Start: hides `_vehicle` and listens to its contacts.
// - Action(): base part; shows the vehicle; the sound; the vehicle's velocity := `_velocity`;
//   the target moves to its position + its forward x 2 + (0, -0.2, 0) over 2 s and gets the
//   trigger "walk".
// - A contact of the vehicle with the target's own object: kill the target, play `_fx` on it
//   and set the vehicle's velocity to `_velocity` again (it drives on through the impact). The
//   target's step forward stops there, so the tween does not drag the falling body.
#include "engine/tween/Tween.h"
#include "game/notebook/BookAction.h"

namespace Brannoc {

class VehicleAction : public BookAction {
 public:
  engine::Ref<engine::GameObject> _vehicle;
  engine::Vector3 _velocity;

  void Action() override;

 protected:
  void OnStart() override;

 private:
  void OnHit(const engine::Collision& c);
  void SetVelocity();
  engine::Tween _step;
};

}  // namespace Brannoc
