/*
 * Plays a controller's layers forward in time and reports the events they pass. Bind sizes the
 * parameter and layer arrays and Reset fills them with defaults; Step then advances each layer,
 * lets Choose pick a transition, and runs FireEvents and Enter around the state change. Event
 * sinks may call back into the runtime, so Step and FireEvents remember `generation_` and stop as
 * soon as it has moved.
 */
#include "engine/anim/AnimatorRuntime.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kEpsilon = 1e-9;
constexpr double kMaxLoopsPerStep = 100;
}  // namespace

void AnimatorRuntime::Bind(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.assign(controller_ ? controller_->parameters.size() : 0, 0.0);
  layers_.assign(controller_ ? controller_->layers.size() : 0, LayerState{});
  Reset();
}

void AnimatorRuntime::Reset() {
  // Counted up even without a controller, so that a step whose sink led here notices and returns
  // before it touches layers or states that were replaced.
  ++generation_;
  if (!controller_) return;
  for (size_t i = 0; i < values_.size(); ++i) values_[i] = controller_->parameters[i].defaultValue;
  for (size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& l = controller_->layers[i];
    LayerState s;
    s.state = l.defaultState;
    s.weight = l.weight;
    layers_[i] = s;
  }
}

const AnimatorState& AnimatorRuntime::CurrentState(int layer) const {
  const LayerState& s = layers_[static_cast<size_t>(layer)];
  return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s.state)];
}

double AnimatorRuntime::NormalizedTime(int layer) const {
  const AnimatorState& st = CurrentState(layer);
  return st.length > 0 ? layers_[static_cast<size_t>(layer)].time / st.length : 1.0;
}

bool AnimatorRuntime::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    double v = values_[static_cast<size_t>(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v != 0;
        break;
      case AnimatorConditionMode::IfNot:
        ok = v == 0;
        break;
      case AnimatorConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool AnimatorRuntime::ExitTimePassed(const AnimatorState& s, const AnimatorTransition& t, double t0, double t1,
                                     bool fresh) const {
  if (!(s.length > 0)) return true;
  double n0 = t0 / s.length, n1 = t1 / s.length, e = t.exitTime;
  if (!s.loop) return n1 >= e - kEpsilon;
  // A freshly entered state counts a crossing exactly at the step's start. Later steps exclude it,
  // since the previous step already accepted it at its end; otherwise one crossing would pass
  // twice.
  double lo = fresh ? n0 - kEpsilon : n0 + kEpsilon;
  if (n1 + kEpsilon < e) return false;
  // The first crossing point e + m (m >= 0) after lo must lie within the step.
  double m = std::max(0.0, std::floor(lo - e) + 1);
  // With exitTime 0.9 and a step from 0.95 to 1.95, m is 1 and the crossing at 1.9 passes; a step
  // ending at 1.5 does not reach it.
  return e + m <= n1 + kEpsilon;
}

const AnimatorTransition* AnimatorRuntime::Choose(size_t layer, double t0, double t1) const {
  const AnimatorLayer& l = controller_->layers[layer];
  const LayerState& ls = layers_[layer];
  const AnimatorState& st = l.states[static_cast<size_t>(ls.state)];
  auto passes = [&](const AnimatorTransition& t) {
    if (t.hasExitTime && !ExitTimePassed(st, t, t0, t1, ls.fresh)) return false;
    return ConditionsHold(t);
  };
  for (int i : l.anyStateTransitions) {
    const AnimatorTransition& t = l.transitions[static_cast<size_t>(i)];
    if (t.to == ls.state && !t.canTransitionToSelf) continue;
    if (passes(t)) return &t;
  }
  for (int i : st.transitions) {
    const AnimatorTransition& t = l.transitions[static_cast<size_t>(i)];
    if (passes(t)) return &t;
  }
  return nullptr;
}

void AnimatorRuntime::Enter(size_t layer, int state, float duration) {
  LayerState& ls = layers_[layer];
  // Only one outgoing state is kept, so a transition during a cross-fade drops the older one. The
  // old state and time must be saved before they are overwritten below.
  if (duration > 0) {
    ls.previous = ls.state;
    ls.previousTime = ls.time;
    ls.blend = 0;
    ls.blendDuration = duration;
  } else {
    ls.previous = -1;
    ls.blend = 1;
    ls.blendDuration = 0;
  }
  ls.state = state;
  ls.time = 0;
  ls.eventCursor = -1;
  ls.fresh = true;
}

bool AnimatorRuntime::FireEvents(size_t layer, double upTo, const EventSink& sink) {
  LayerState& ls = layers_[layer];
  const AnimatorState& st = controller_->layers[layer].states[static_cast<size_t>(ls.state)];
  double a = ls.eventCursor, b = upTo;
  // Moved before anything fires and also at weight 0: events passed while the layer is silent are
  // not made up later, and a reset by the sink is not overwritten afterwards.
  ls.eventCursor = std::max(a, b);
  if (!(b > a) || st.events.empty() || !(ls.weight > 0)) return true;
  const uint64_t gen = generation_;
  auto fire = [&](const AnimationEventDesc& ev) { return sink(ev) && generation_ == gen; };
  if (!st.loop) {
    double hi = std::min(b, static_cast<double>(st.length));
    for (const AnimationEventDesc& ev : st.events)
      if (ev.time > a && ev.time <= hi && !fire(ev)) return false;
    return true;
  }
  const double len = st.length;
  double first = a < 0 ? 0 : std::floor(a / len);
  double last = std::floor(b / len);
  if (last - first > kMaxLoopsPerStep) first = last - kMaxLoopsPerStep;
  for (double n = first; n <= last; ++n) {
    for (const AnimationEventDesc& ev : st.events) {
      // With length 2, an event at 0.5 and a step from 1 to 5, n runs from 0 to 2; 0.5 is already
      // past, while 2.5 and 4.5 fire.
      double t = ev.time + n * len;
      if (t > a && t <= b && !fire(ev)) return false;
    }
  }
  return true;
}

void AnimatorRuntime::Step(double dt, const EventSink& sink) {
  if (!controller_) return;
  const uint64_t gen = generation_;
  for (size_t li = 0; li < layers_.size(); ++li) {
    const AnimatorLayer& l = controller_->layers[li];
    LayerState& ls = layers_[li];
    const AnimatorState& st = l.states[static_cast<size_t>(ls.state)];
    double t0 = ls.time;
    ls.time += dt * st.speed;
    if (ls.previous >= 0) {
      ls.previousTime += dt * l.states[static_cast<size_t>(ls.previous)].speed;
      // The fade runs on dt alone, not on state speed: a 0.25 s fade gains 0.2 per 0.05 s. Enter
      // sets `previous` only with a positive duration, so the division holds.
      ls.blend = std::min(1.0f, ls.blend + static_cast<float>(dt / ls.blendDuration));
      if (ls.blend >= 1) ls.previous = -1;
    }
    const AnimatorTransition* t = Choose(li, t0, ls.time);
    ls.fresh = false;
    if (t) {
      if (!FireEvents(li, ls.time, sink) || generation_ != gen) return;
      // Triggers are cleared after the old state's events, so one that a handler sets again here
      // is consumed too. Layers share the values: a trigger used by this layer is already 0 for
      // the next.
      for (const AnimatorCondition& c : t->conditions)
        if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
          values_[static_cast<size_t>(c.parameter)] = 0;
      Enter(li, t->to, t->duration);
    }
    // After Enter this time is 0, which fires just the new state's events at time 0; otherwise it
    // is the end of the step.
    if (!FireEvents(li, layers_[li].time, sink) || generation_ != gen) return;
  }
}

}  // namespace engine
