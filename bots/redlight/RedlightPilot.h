#pragma once
// The red-light pilot: holds a finger on the screen while the light is green, so the runner runs
// for the finish, and lifts it as soon as the watcher's stop sign shows or its head starts to
// turn (the red phase begins only when the turn is over); it takes hold again when the go sign
// shows (or, where none shows, when the head turns back). It judges only from the screen.
// The reckless style holds through everything and is caught in the first red phase. Once the
// runner stands still under a held finger, its race is over and the finger lifts.
#include "bots/Pilot.h"
#include "bots/redlight/RedlightSight.h"

namespace bots {

class RedlightPilot : public Pilot {
 public:
  enum class Style { Careful, Reckless };

  explicit RedlightPilot(Style style = Style::Careful) : style_(style) {}
  void Begin(engine::World& world) override;
  void Tick(engine::World& world, engine::InputScript& script) override;

  // Whether the finger is down now, and how often it lifted for a red phase and took hold again.
  bool holding() const { return pressed_; }
  int stopsHeeded() const { return stops_; }
  int goesHeeded() const { return goes_; }

  // A turn of the head by more than this (degrees, from facing the far side) is a turn to red.
  static constexpr float kTurning = 3;
  // While it waits: the head seen beyond kTurnedAway then back within kTurningBack is the turn to
  // green (the in-out-back ease of the turn to red overshoots by less than that).
  static constexpr float kTurnedAway = 170;
  static constexpr float kTurningBack = 140;
  // The finger's place, as shares of the screen's width and height, and the small slide that
  // starts the pan once it is down.
  static constexpr float kFingerX = 0.5f;
  static constexpr float kFingerY = 0.3f;
  static constexpr float kSlide = 8;
  // Held while the runner goes slower than kStillSpeed (world units a second; it runs at 3) for
  // kOverAfter seconds: the race is over (it only slides or lies), and the finger lifts for good.
  static constexpr float kStillSpeed = 1.5f;
  static constexpr double kOverAfter = 0.4;

 private:
  void Hold(engine::InputScript& script);
  void Lift(engine::InputScript& script);

  Style style_;
  redlight::WatcherSight sight_;
  enum class Phase { Running, Waiting } phase_ = Phase::Running;
  bool pressed_ = false;
  bool headForward_ = false;  // seen facing the far side since the last go
  bool headAway_ = false;     // seen facing the runners while waiting
  int stops_ = 0;
  int goes_ = 0;
  bool done_ = false;
  double stillSince_ = 0;
  float lastZ_ = 0;
};

}  // namespace bots
