#pragma once
// The runner pilot: holds one finger on the screen for the whole run and slides it left and
// right, as a player steers the runner. Every frame it looks at the pieces on screen ahead of the
// runner (a few seconds of travel), predicts where the moving obstacles will be when the runner
// reaches them, and picks the lateral position whose way there meets the most gains and the
// fewest losses and obstacles, nearer pieces counting more. Its goals are weights, so the same
// sight can also play carelessly (seek the obstacles, shun the gains).
#include "bots/Pilot.h"
#include "bots/runner/RunnerSight.h"

namespace bots {

class RunnerPilot : public Pilot {
 public:
  // Weights of what the runner meets: a gain's and a loss's share of the bar, and each obstacle.
  struct Goals {
    float gain = 1;
    float loss = 5;
    float obstacle = -10;
  };
  // Collects gains, avoids losses and obstacles.
  static Goals Careful() { return {}; }
  // Runs into the obstacles and around everything that would fill its bar.
  static Goals Careless() { return {-30, 30, 10}; }

  explicit RunnerPilot(Goals goals = Careful()) : goals_(goals) {}
  void Begin(engine::World& world) override;
  void Tick(engine::World& world, engine::InputScript& script) override;

  // The lateral world position it steers to (valid after a Tick).
  float target() const { return target_; }

  // Lateral speed assumed when planning, and the fastest the finger moves the runner.
  static constexpr float kPlanLateralSpeed = 14;
  static constexpr float kDriveLateralSpeed = 18;
  // How far ahead it looks, in seconds of travel.
  static constexpr float kHorizon = 2.5f;

 private:
  float Plan(double now, float x, float z, float speed);

  Goals goals_;
  runner::TrackSight sight_;
  float target_ = 0;
  bool pressed_ = false;
  bool done_ = false;
  float fingerX_ = 0;
  double begun_ = 0;
  double lastT_ = -1;
  float lastZ_ = 0;
  float speed_ = 0;
  double movedAt_ = 0;
  float movedZ_ = 0;
};

}  // namespace bots
