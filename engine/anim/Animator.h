#pragma once
// Animator: plays an AnimatorController on its object (see AnimatorRuntime.h for what one
// evaluation does).
//
// - Evaluation runs in the frame's Animators phase (after tweens, before OnLateUpdate), once
//   per frame, on scaled time x `speed`. Nothing advances, transitions or fires while that
//   delta is 0 (time scale 0, speed 0), while the animator is disabled or its object inactive,
//   or without a controller. A negative or NaN speed counts as 0 (logged once).
// - Parameters by name. Setting or reading a parameter the controller lacks is a silent no-op
//   (reads give false / 0): shared trigger lists reach animators that lack some of them. Using
//   a parameter as another type (SetBool on an int) is logged once per name and ignored.
//   Triggers stay set until a transition consumes them or ResetTrigger clears them.
// - Rebind() returns every layer to its default state at time 0, with default parameter values
//   and default layer weights. Assigning another controller rebinds at the next use.
// - Animation events call the named zero-argument method (reflection method table) on every
//   component of the animator's object that has it, disabled ones included; when none has it,
//   on the components of the nearest ancestor object that has one. When no object has it, one
//   warning is logged per controller and method. An event handler may destroy, disable or
//   rebind the animator: the evaluation stops there. An exception from a handler is logged.
// - Layer queries take a layer index (0 = base); an index out of range is logged and answers
//   "" / 0 / false.
// - With `applyCurves`, the current states' transform curves are written to the local
//   position / euler angles / scale of the objects at their paths after each evaluation,
//   cross-faded during a transition and mixed with the existing value by the layer weight.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorRuntime.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1;
  bool applyCurves = true;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  void Rebind();

  int layerCount() const;
  void SetLayerWeight(int layer, float weight);  // clamped to [0, 1]; NaN is ignored (logged)
  float GetLayerWeight(int layer) const;

  std::string GetCurrentStateName(int layer = 0) const;
  bool IsInState(const std::string& stateName, int layer = 0) const;
  // Seconds played in the current state over its length: the integer part counts loops; a
  // non-looping state keeps counting past 1 while it holds its end. 1 for a zero-length state.
  float GetNormalizedTime(int layer = 0) const;
  // Authored length of the current state in seconds (at speed 1).
  float GetCurrentStateLength(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;

  // One evaluation over `deltaTime` seconds of scaled time (the animator system calls this).
  void Evaluate(float deltaTime);

 protected:
  void OnCreate() override;

 private:
  bool Bound() const;
  bool ValidLayer(int layer, const char* what) const;
  int Parameter(const std::string& name, AnimatorParameterType type, const char* what) const;
  bool DispatchEvent(const AnimationEventDesc& event);
  void ApplyCurves();
  Transform* CurveTarget(const std::string& path);

  mutable AnimatorRuntime runtime_;
  mutable std::set<std::string> warnedParameters_;
  std::map<std::string, Ref<Transform>> curveTargets_;
  bool warnedSpeed_ = false;
};

}  // namespace engine
