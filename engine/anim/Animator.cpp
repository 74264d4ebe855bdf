/*
 * Drives a state machine from script calls and frame time. Setters store parameter values in the
 * runtime and queries read its layers back, while Evaluate steps it by scaled time, passes
 * animation events to components and writes curve values to transforms. The runtime is bound to
 * the assigned controller on first use, and again when another is assigned. Event handlers may
 * destroy, disable or rebind the animator in the middle of a step, so its state is checked again
 * after they run.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <exception>

#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Fills the name in ValidLayer's warning when there is no game object.
const std::string kNoName;
}

void Animator::OnCreate() {
  // Without a world the animator is added to no system.
  if (World* w = world()) w->System<AnimatorSystem>().Add(this);
}

// Binds lazily by comparing pointers, so a newly assigned controller takes effect at the next call
// that asks, even a const getter. False means no controller is bound.
bool Animator::Bound() const {
  if (runtime_.controller() != controller.get()) runtime_.Bind(controller);
  return runtime_.controller() != nullptr;
}

// An unbound animator fails silently; only a bad index warns. With two layers, 0 and 1 pass, while
// -1 and 2 are reported under the caller's name in `what`.
bool Animator::ValidLayer(int layer, const char* what) const {
  if (!Bound()) return false;
  if (layer >= 0 && layer < runtime_.layerCount()) return true;
  Log::Warning(Str("Animator.", what, ": '", gameObject() ? gameObject()->name : kNoName, "' has no layer ", layer));
  return false;
}

// Gives the parameter's index, or -1 when unbound, missing or of another type; callers then skip
// the write or return a neutral value.
int Animator::Parameter(const std::string& name, AnimatorParameterType type, const char* what) const {
  if (!Bound()) return -1;
  int i = runtime_.controller()->FindParameter(name);
  if (i < 0) return -1;  // missing: silently ignored
  AnimatorParameterType actual = runtime_.controller()->parameters[static_cast<size_t>(i)].type;
  if (actual != type) {
    // The insert succeeds once per name, so a mismatch repeated every frame warns only the first
    // time, whichever method asks.
    if (warnedParameters_.insert(name).second)
      Log::Warning(Str("Animator.", what, ": parameter '", name, "' of '", runtime_.controller()->path, "' has type ",
                       ParameterTypeName(actual), ", not ", ParameterTypeName(type), "; ignored"));
    return -1;
  }
  return i;
}

void Animator::SetTrigger(const std::string& name) {
  int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger");
  // All parameter types share one numeric store: a trigger or bool is 1 or 0 there, and the
  // getters convert back.
  if (i >= 0) runtime_.set_value(i, 1);
}
void Animator::ResetTrigger(const std::string& name) {
  int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger");
  if (i >= 0) runtime_.set_value(i, 0);
}
void Animator::SetBool(const std::string& name, bool value) {
  int i = Parameter(name, AnimatorParameterType::Bool, "SetBool");
  if (i >= 0) runtime_.set_value(i, value ? 1 : 0);
}
bool Animator::GetBool(const std::string& name) const {
  int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && runtime_.value(i) != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  int i = Parameter(name, AnimatorParameterType::Int, "SetInteger");
  if (i >= 0) runtime_.set_value(i, value);
}
int Animator::GetInteger(const std::string& name) const {
  int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? static_cast<int>(runtime_.value(i)) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  int i = Parameter(name, AnimatorParameterType::Float, "SetFloat");
  if (i < 0) return;
  // Refused before it is stored, as a NaN would make every ordered comparison with it false. The
  // name is looked up first, so a bad value for an unknown parameter gives no warning.
  if (!std::isfinite(value)) {
    Log::Warning(Str("Animator.SetFloat: non-finite value for '", name, "' ignored"));
    return;
  }
  runtime_.set_value(i, value);
}
float Animator::GetFloat(const std::string& name) const {
  int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? static_cast<float>(runtime_.value(i)) : 0.0f;
}
// True for a parameter of any type, unlike the typed getters.
bool Animator::HasParameter(const std::string& name) const {
  return Bound() && runtime_.controller()->FindParameter(name) >= 0;
}

void Animator::Rebind() {
  // Bound runs first so that the reset acts on the controller assigned now, not on one bound
  // earlier.
  if (Bound()) runtime_.Reset();
}

int Animator::layerCount() const { return Bound() ? runtime_.layerCount() : 0; }

void Animator::SetLayerWeight(int layer, float weight) {
  if (!ValidLayer(layer, "SetLayerWeight")) return;
  // Clamping cannot be relied on to remove a NaN, so it is turned away first; other values are
  // clamped, 1.5 to 1 and -2 to 0.
  if (std::isnan(weight)) {
    Log::Warning("Animator.SetLayerWeight: NaN weight ignored");
    return;
  }
  runtime_.layer(layer).weight = Mathf::Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
  return ValidLayer(layer, "GetLayerWeight") ? runtime_.layer(layer).weight : 0.0f;
}

std::string Animator::GetCurrentStateName(int layer) const {
  return ValidLayer(layer, "GetCurrentStateName") ? runtime_.CurrentState(layer).name : std::string();
}

bool Animator::IsInState(const std::string& stateName, int layer) const {
  return ValidLayer(layer, "IsInState") && runtime_.CurrentState(layer).name == stateName;
}

float Animator::GetNormalizedTime(int layer) const {
  return ValidLayer(layer, "GetNormalizedTime") ? static_cast<float>(runtime_.NormalizedTime(layer)) : 0.0f;
}

float Animator::GetCurrentStateLength(int layer) const {
  return ValidLayer(layer, "GetCurrentStateLength") ? runtime_.CurrentState(layer).length : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
  // previous is the index of the state being left, negative when there is none; ApplyCurves reads
  // it the same way.
  return ValidLayer(layer, "IsInTransition") && runtime_.layer(layer).previous >= 0;
}

void Animator::Evaluate(float deltaTime) {
  if (!isActiveAndEnabled() || !Bound()) return;
  float s = speed;
  // Written as a negated test so that NaN is caught along with negative speeds; infinity needs the
  // second test.
  if (!(s >= 0) || !std::isfinite(s)) {
    if (!warnedSpeed_) {
      warnedSpeed_ = true;
      Log::Warning(Str("Animator: speed ", s, " of '", gameObject()->name, "' counts as 0"));
    }
    return;
  }
  double dt = static_cast<double>(deltaTime) * s;
  // A zero step does nothing at all: no events are sent and no curves written, so a speed of 0
  // leaves the transforms to others.
  if (!(dt > 0)) return;
  // Keeps the controller alive while handlers run (one may assign another).
  std::shared_ptr<AnimatorController> playing = controller;
  runtime_.Step(dt, [this](const AnimationEventDesc& ev) { return DispatchEvent(ev); });
  // A handler may have ended, disabled or rebound this animator during the step. If it rebound,
  // the layers now belong to a controller this step did not advance, so nothing is written.
  if (applyCurves && IsAlive() && isActiveAndEnabled() && runtime_.controller() == playing.get()) ApplyCurves();
}

bool Animator::DispatchEvent(const AnimationEventDesc& event) {
  const TypeRegistry& reg = TypeRegistry::Instance();
  std::vector<Component*> receivers;
  // The nearest object with a receiver takes the event. If this object has none and its parent has
  // two, both are called and the grandparent is not asked.
  for (GameObject* g = gameObject(); g && receivers.empty(); g = g->parent()) {
    for (int i = 0; i < g->componentCount(); ++i) {
      Component* c = g->GetComponentAt(i);
      if (c->IsAlive() && reg.HasMethod(c, event.method)) receivers.push_back(c);
    }
  }
  if (receivers.empty()) {
    if (runtime_.controller()->FirstMissingReceiver(event.method))
      Log::Warning(Str("Animator: no receiver for the animation event '", event.method, "' of '",
                       runtime_.controller()->path, "' on '", gameObject()->Path(), "' or its ancestors"));
  } else {
    // A handler may destroy a later receiver. The tokens are taken before the first call and
    // outlive their components, so they can be checked without touching a dead pointer.
    std::vector<std::shared_ptr<LifeToken>> tokens;
    for (Component* c : receivers) tokens.push_back(c->Token());
    for (size_t i = 0; i < receivers.size(); ++i) {
      if (!tokens[i]->alive) continue;
      // Caught per receiver, so one that throws does not keep the event from the rest.
      try {
        reg.CallMethod(receivers[i], event.method);
      } catch (const std::exception& e) {
        Log::Error(Str("Animator: the animation event '", event.method, "' threw: ", e.what()));
      } catch (...) {
        Log::Error(Str("Animator: the animation event '", event.method, "' threw"));
      }
    }
  }
  // False once the animator is dead, disabled or assigned another controller, even if the runtime
  // has not been bound to that one yet.
  return IsAlive() && isActiveAndEnabled() && runtime_.controller() == controller.get();
}

Transform* Animator::CurveTarget(const std::string& path) {
  auto it = curveTargets_.find(path);
  // A cached target that has died, or a path that found nothing, is searched again, so an object
  // created later is picked up. An empty path means the animator's own object.
  if (it != curveTargets_.end() && it->second) return it->second.get();
  GameObject* g = path.empty() ? gameObject() : gameObject()->Find(path);
  Transform* t = g ? g->transform() : nullptr;
  curveTargets_[path] = Ref<Transform>(t);
  return t;
}

namespace {
float LocalTime(const AnimatorState& s, double t) {
  // Guards the division by length inside fmod. With length 2 and t = 5, a looping state gives 1
  // and any other holds its end at 2.
  if (!(s.length > 0)) return 0;
  return static_cast<float>(s.loop ? std::fmod(t, static_cast<double>(s.length))
                                   : std::min(t, static_cast<double>(s.length)));
}
const TransformCurve* SameCurve(const AnimatorState& s, const TransformCurve& c) {
  for (const TransformCurve& o : s.curves)
    if (o.path == c.path && o.property == c.property) return &o;
  return nullptr;
}
}  // namespace

void Animator::ApplyCurves() {
  const AnimatorController* c = runtime_.controller();
  // Layers are written in order, each blending over what the earlier ones left in the transform.
  for (int li = 0; li < runtime_.layerCount(); ++li) {
    const AnimatorRuntime::LayerState& ls = runtime_.layer(li);
    if (!(ls.weight > 0)) continue;
    const AnimatorLayer& layer = c->layers[static_cast<size_t>(li)];
    const AnimatorState& st = layer.states[static_cast<size_t>(ls.state)];
    const AnimatorState* prev = ls.previous >= 0 ? &layer.states[static_cast<size_t>(ls.previous)] : nullptr;
    for (const TransformCurve& curve : st.curves) {
      Transform* t = CurveTarget(curve.path);
      if (!t) continue;
      Vector3 v = curve.Sample(LocalTime(st, ls.time));
      // Only a curve for the same path and property in the state being left is blended: from 0 to
      // 4 at blend 0.25 gives 1. Without a match the current value is used as it is.
      if (prev)
        if (const TransformCurve* pc = SameCurve(*prev, curve))
          v = Vector3::LerpUnclamped(pc->Sample(LocalTime(*prev, ls.previousTime)), v, ls.blend);
      // The weight mixes the sample with the transform's present value: 2 towards 4 at weight 0.5
      // gives 3.
      float w = ls.weight;
      switch (curve.property) {
        case CurveProperty::Position:
          t->set_localPosition(Vector3::LerpUnclamped(t->localPosition(), v, w));
          break;
        case CurveProperty::Scale:
          t->set_localScale(Vector3::LerpUnclamped(t->localScale(), v, w));
          break;
        case CurveProperty::Euler:
          // Angles were blended as plain numbers above and become a rotation only here; at full
          // weight the present rotation plays no part.
          t->set_localRotation(w >= 1 ? Quaternion::Euler(v)
                                      : Quaternion::Slerp(t->localRotation(), Quaternion::Euler(v), w));
          break;
      }
    }
  }
}

}  // namespace engine
