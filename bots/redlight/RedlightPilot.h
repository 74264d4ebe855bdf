#pragma once
// The red-light pilot: holds a finger on the screen while the light is green, so the runner runs
// for the finish, and lifts it as soon as the watcher's stop sign shows or its head starts to
// turn (the red phase begins only when the turn is over); it takes hold again when the go sign
// shows (or, where none shows, when the head turns back). It judges only from the screen.
//
// Its own input may be slow to arrive (a page whose touches go through the browser lands them a
// few frames late): it measures how long its touches take to land, and when that eats into the
// half second the turn leaves, it lifts earlier, when the watcher's count says the red phase is
// that close (the count ticks "1", "2", "3" one period apart; the stop sign shows a quarter of a
// second after "3" and the red phase begins half a second after the sign).
//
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
  // The longest a touch of its own has taken to land, in seconds.
  double inputLag() const { return lag_; }

  // A turn of the head by more than this (degrees, from facing the far side) is a turn to red.
  static constexpr float kTurning = 3;
  // While it waits: the head seen beyond kTurnedAway then back within kTurningBack is the turn to
  // green (the in-out-back ease of the turn to red overshoots by less than that).
  static constexpr float kTurnedAway = 170;
  static constexpr float kTurningBack = 140;
  // The count: from the tick "3" to the red phase, and the period assumed until two ticks are seen.
  static constexpr double kThreeToRed = 0.75;
  static constexpr double kCountPeriod = 1;
  // Time kept in hand before the expected red phase, beyond the input's lag and two frames.
  static constexpr double kSpare = 0.15;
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
  void Hold(engine::InputScript& script, double now);
  void Lift(engine::InputScript& script, double now);
  void ReadCount(double now);
  void Stop(engine::InputScript& script, double now);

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
  // the count seen, and when the red phase is expected from it (< 0: not known)
  std::string count_;
  int tick_ = 0;
  double tickAt_ = 0;
  double period_ = kCountPeriod;
  double redAt_ = -1;
  // the touches in flight: when they were queued and how many
  double sentAt_ = -1;
  int sent_ = 0;
  double lag_ = 0;
  double frame_ = 0;
};

}  // namespace bots
