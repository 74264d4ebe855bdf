#pragma once
// AnimatorRuntime: the playback state of one animator: parameter values and, per layer, the
// current state, its time, the cross-fade from the previous state and which events have fired.
//
// One Step(dt), per layer in order:
//  1. the current state's time advances by dt x the state's speed;
//  2. transitions are tried, any-state ones first, then the current state's, in authored
//     order; the first whose exit time has passed (if it has one) and whose conditions all hold
//     fires. Exit time (normalized time of the current state): a non-looping state passes it
//     once its normalized time is at or past it (and stays past it); a looping state passes it
//     each time its normalized time crosses exitTime + n (n = 0, 1, ...) during the step, so a
//     condition that is false at the crossing waits for the next loop. A zero-length state is
//     past every exit time. A firing transition resets the triggers its conditions name;
//  3. events: every event whose time lies in the part of the state played by this step fires,
//     once per occurrence: for a looping state once per loop, also several times when one step
//     spans several loops (at most 100 loops a step); a non-looping state holds at its end and
//     fires nothing more. When a transition fires, the state it leaves first fires the events
//     of the step it played, then the new state starts at time 0 and its events at time 0 fire
//     in the same step. Events fire only on layers whose weight is above 0.
// The event sink may change the animator (set parameters, Rebind, disable it): when it
// answers false, or when the runtime was reset or rebound meanwhile, the step stops there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimatorRuntime {
 public:
  struct LayerState {
    int state = 0;
    double time = 0;          // seconds into the state (keeps counting while a state holds its end)
    double eventCursor = -1;  // events at times up to this one have fired (-1: none yet)
    bool fresh = true;        // entered since the last transition check
    float weight = 1;
    int previous = -1;  // state faded out of, -1 when no cross-fade runs
    double previousTime = 0;
    float blend = 1;  // 0 -> 1 over the cross-fade
    float blendDuration = 0;
  };
  // Receives each event; answers whether the step may go on.
  using EventSink = std::function<bool(const AnimationEventDesc&)>;

  // Plays `controller` from its defaults (nullptr: nothing).
  void Bind(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  // Every layer back to its default state at time 0 with its default weight; every parameter
  // back to its default value.
  void Reset();

  int layerCount() const { return static_cast<int>(layers_.size()); }
  LayerState& layer(int i) { return layers_[static_cast<size_t>(i)]; }
  const LayerState& layer(int i) const { return layers_[static_cast<size_t>(i)]; }
  const AnimatorState& CurrentState(int layer) const;
  double NormalizedTime(int layer) const;

  double value(int parameter) const { return values_[static_cast<size_t>(parameter)]; }
  void set_value(int parameter, double v) { values_[static_cast<size_t>(parameter)] = v; }

  void Step(double dt, const EventSink& sink);
  uint64_t generation() const { return generation_; }

 private:
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitTimePassed(const AnimatorState& s, const AnimatorTransition& t, double t0, double t1, bool fresh) const;
  const AnimatorTransition* Choose(size_t layer, double t0, double t1) const;
  bool FireEvents(size_t layer, double upTo, const EventSink& sink);
  void Enter(size_t layer, int state, float duration);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<double> values_;
  std::vector<LayerState> layers_;
  uint64_t generation_ = 0;
};

}  // namespace engine
