#pragma once
// The souls pilot: keeps one finger on the screen and drags it, as a player turns the launcher.
// Every frame it picks what to aim at from what the view shows: the hungriest demon in clear
// view (the nearest to reaching the launcher, the fuller bar first among demons as near);
// when the demons on screen are all out of reach behind something, a switch or button not yet
// hit; when no hungry demon shows, the lit side indicator; and with nothing to go by, a slow
// look around. It drags the view's centre onto its choice and, once there, keeps the finger
// moving by a pixel or two each frame so that souls keep leaving at the launcher's pace.
// The idle style holds a finger down without ever moving it, so no soul is fired.
#include <vector>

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
  // Switches it has tried (aimed at long enough, or seen pressed) and not tried again since.
  int switchesTried();
  souls::SoulsSight& sight() { return sight_; }
  // The lead it has learnt: degrees upward per unit of distance, and degrees to the right.
  float leadPerUnit() const { return leadPerUnit_; }
  float leadYaw() const { return leadYaw_; }

  // The launcher turns 0.1 degree per pixel of drag at the reference screen height (the drag is
  // divided by the screen's height scale twice).
  static constexpr float kDegreesPerPixel = 0.1f;
  // Within this angle (degrees) of the view's centre the choice is aimed at.
  static constexpr float kOnTarget = 0.6f;
  // The largest drag of one frame (pixels), and the turn toward a lit indicator.
  static constexpr float kMaxStep = 300;
  static constexpr float kIndicatorStep = 20;
  static constexpr float kLookAroundStep = 25;
  // Seconds of aim at a switch after which it counts as tried (a plain switch shows no change).
  static constexpr float kSwitchPatience = 1.5f;
  // Seconds spent looking elsewhere once every switch was tried, before trying them again.
  static constexpr double kSwitchRetry = 4;

 private:
  void Drag(engine::InputScript& script, float dx, float dy);

  // Learns where its souls go: each soul fired with the view on its choice is watched until it
  // is as far as the choice, and the angle it passes off it is taken off the next shots (souls
  // drop on their way: the lead upward grows with the distance).
  void Learn(engine::World& world, bool onTarget, const engine::Vector3& point,
             const engine::Ref<engine::GameObject>& object);

  Style style_;
  struct Watched {
    engine::Ref<engine::GameObject> soul;
    engine::Ref<engine::GameObject> target;
    engine::Vector3 point;
    double firedAt = 0;
    engine::Vector3 last;
  };
  std::vector<Watched> watched_;
  std::vector<engine::Ref<engine::GameObject>> seen_;
  float leadPerUnit_ = 0;  // degrees of lead upward per unit of distance
  float leadYaw_ = 0;      // degrees of lead to the right
  bool wasOnTarget_ = false;
  engine::Vector3 lastPoint_{};
  engine::Ref<engine::GameObject> lastObject_;
  souls::SoulsSight sight_;
  Aim aim_ = Aim::None;
  bool pressed_ = false;
  engine::Vector2 finger_{};
  float jitter_ = 1;
  float lookAroundPitch_ = 0;
  double retryAt_ = -1;  // when the switches are tried again, once all were tried
  float sweep_ = 1;      // the way it looks around: that of the latest lit indicator
  engine::Ref<engine::GameObject> target_;
};

}  // namespace bots
