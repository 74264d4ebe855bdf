#pragma once
// FollowTargetCollisionAction: a follower (a boulder) chases and rams the target.
// - Start: listens to the follower's contacts; `_rb` := the follower's rigid body.
// - Action(): base part; `_inAction` := true; the sound.
// - Every frame, instead of the marker's turn to the camera: while `_inAction`, the follower
//   turns towards the target by at most 100 degrees per second, keeps only its turn about the
//   vertical axis, and moves along its forward axis at `_speed`; otherwise its velocity sinks
//   towards zero by 0.1 units/s per second (it coasts).
// - A contact of the follower with the target's own object: kill the target, play Paf on it
//   (whatever `_fx` says), push the follower on at forward x `_speed` once more, and stop
//   chasing.
#include "game/notebook/BookAction.h"

namespace engine {
class Rigidbody;
}

namespace Brannoc {

class FollowTargetCollisionAction : public BookAction {
 public:
  engine::Ref<engine::GameObject> _follower;
  float _speed = 10;
  bool _inAction = false;

  static constexpr float TURN_SPEED = 100;    // degrees per second
  static constexpr float COAST_DECEL = 0.1f;  // units per second, per second

  void Action() override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void OnHit(const engine::Collision& c);
  engine::Ref<engine::Rigidbody> _rb;
};

}  // namespace Brannoc
