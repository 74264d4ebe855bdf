#pragma once
// The souls pilot: keeps one finger on the screen and drags it, as a player turns the launcher.
// Every frame it picks what to aim at from what the view shows: the hungriest demon in clear
// view (the nearest to reaching the launcher, the fuller bar first among demons as near);
// when the demons on screen are all out of reach behind something, a switch or button not yet
// hit; when no hungry demon shows, the lit side indicator; and with nothing to go by, a slow
// look around. It drags the view's centre onto its choice and, once there, keeps the finger
// moving by a pixel or two each frame so that souls keep leaving at the launcher's pace.
// The idle style holds a finger down without ever moving it, so no soul is fired.
#include "bots/Pilot.h"
#include "bots/souls/SoulsSight.h"

namespace bots {

class SoulsPilot : public Pilot {
 public:
  enum class Style { Feeding, Idle };

  explicit SoulsPilot(Style style = Style::Feeding) : style_(style) {}
  void Begin(engine::World& world) override;
  void Tick(engine::World& world, engine::InputScript& script) override;

  // What it aimed at in its latest tick.
  enum class Aim { None, Demon, Switch, Indicator, LookAround };
  Aim aim() const { return aim_; }
  // Switches it has seen hit (by its souls) so far.
  int switchesHit();
  souls::SoulsSight& sight() { return sight_; }

  // The launcher turns 0.1 degree per pixel of drag at the reference screen height (the drag is
  // divided by the screen's height scale twice).
  static constexpr float kDegreesPerPixel = 0.1f;
  // Within this angle (degrees) of the view's centre the choice is aimed at.
  static constexpr float kOnTarget = 0.6f;
  // The largest drag of one frame (pixels), and the turn toward a lit indicator.
  static constexpr float kMaxStep = 300;
  static constexpr float kIndicatorStep = 40;
  static constexpr float kLookAroundStep = 25;
  // Seconds of aim at a switch after which it is given up when no soul was seen reaching it.
  static constexpr float kSwitchPatience = 2.5f;

 private:
  void Drag(engine::InputScript& script, float dx, float dy);

  Style style_;
  souls::SoulsSight sight_;
  Aim aim_ = Aim::None;
  bool pressed_ = false;
  engine::Vector2 finger_{};
  float jitter_ = 1;
  float lookAroundPitch_ = 0;
  engine::Ref<engine::GameObject> target_;
};

}  // namespace bots
