#pragma once
// Guy: a walker of the god game's crowd, with a floating name label.
//
// - Creation: `_anim` is the walker's own animator (trigger "idle_up"); `_canvas` the first
//   canvas among its descendants (the label); the label pulses, its scale going to its current
//   scale + 0.0002 per axis and back over 0.75 s each way (in-out sine, forever).
// - Start: its own ragdoll is switched off (animated); a start guy (`_isStartGuy`) triggers
//   `_startAnim` at once.
// - Every frame: once the game is Playing and the walker IsReady, a live walker triggers
//   `_startAnim` (once; the walker of the first kill, already dead, never starts) and from then
//   on walks forward at `_speed` while alive, whatever the state; the label faces the main
//   camera.
// - Kill(trigger, delay): once only; marks it dead, triggers `trigger`, hides the label and
//   `delay` seconds later switches its ragdoll on.
// - It owns its voice (`isMan`) for the figure's sounds.
//
// A walker without a label logs one line at creation; it walks and dies without one.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/frame/BNBehaviour.h"
#include "game/people/IVoiceOwner.h"

namespace engine {
class Animator;
class Canvas;
}  // namespace engine

namespace Brannoc::GodGame {

class Guy : public BNBehaviour, public IVoiceOwner {
 public:
  std::string _name = "John";
  float _speed = 5;
  std::string _startAnim = "walk";
  bool _isTarget = false;
  bool _isStartGuy = false;
  bool isMan = true;
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Animator> _anim;
  bool _isDead = false;
  bool _startPlay = false;

  const std::string& Name() const { return _name; }
  bool IsDead() const { return _isDead; }
  bool IsTarget() const { return _isTarget; }
  bool IsReady() const { return _isReady; }
  void set_IsReady(bool ready) { _isReady = ready; }
  bool IsMan() const override { return isMan; }

  void Kill(const std::string& animTrigger, float ragdollDelay);
  void SetTextColor(const engine::Color& color);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void EnableRagdoll(bool enable);
  bool _isReady = false;
};

}  // namespace Brannoc::GodGame
