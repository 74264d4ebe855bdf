#pragma once
// SRPlayer: the player's runner of the red-light race. It runs straight ahead along its own
// forward axis while the player holds the screen (through the pan controller or the Joystick on
// the same object) and stops when the player lets go. Every physics step it first checks for a
// fall (height below 0.25: "Fall", Lose 1 s later, in any game state), then, while held, alive
// and not ended, sets the body's whole velocity to forward x SPEED x the physics step (3 units/s
// with the 0.02 s step).
//
// It wins by entering the trigger tagged "End" (the watcher's Sad(), "Dance", "Grow", Win 1.5 s
// later) and loses when the watcher catches it (Die(): ragdoll, "Freeze" and
// "LaughLittleDemon", Lose 1 s later) or when it falls. Die() after the race is over does
// nothing.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/frame/Joystick.h"
#include "game/frame/Movable.h"

namespace engine {
class Animator;
class ParticleSystem;
class Rigidbody;
class Text;
}  // namespace engine

namespace Brannoc {

class SRPlayer : public Movable {
 public:
  static constexpr float SPEED = 150;
  static constexpr float FALL_HEIGHT = 0.25f;
  static inline const std::string ANIM_RUN = "Run";
  static inline const std::string ANIM_FALL = "Fall";
  static inline const std::string ANIM_DANCE = "Dance";

  // Map-template settings.
  engine::Ref<engine::ParticleSystem> _fxWalk;
  engine::Ref<engine::GameObject> _animated;
  engine::Ref<engine::GameObject> _ragdoll;
  engine::Ref<engine::Text> _textCta;
  engine::Ref<engine::Animator> _cta;

  // Found at creation.
  engine::Ref<Joystick> _joystick;
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<engine::Animator> _anim;

  bool _alive = true;

  bool panDown() const { return _panDown; }
  void set_panDown(bool value) { _panDown = value; }
  bool ended() const { return _ended; }
  void set_ended(bool value) { _ended = value; }

  void Die();
  void CheckIfFalling();
  void OnJoystickUpdated(engine::Vector2 pos, Joystick::e_Action action);

  void GesturePanDown() override;
  void GesturePanUp() override;
  using Movable::GesturePanDown;
  using Movable::GesturePanUp;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnDestroy() override;

 private:
  void SetRun(bool run);
  void Stand();
  void LoseLater();
  bool _panDown = false;
  bool _ended = false;
};

}  // namespace Brannoc
