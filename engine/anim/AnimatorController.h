#pragma once
// AnimatorController: the asset an Animator plays (content kind "controller", loaded by path
// through Resources once RegisterAnimTypes has run).
//
//   {"kind": "controller",
//    "parameters": [{"name": "Show", "type": "bool", "default": false},
//                   {"name": "Open", "type": "trigger"}, {"name": "Random", "type": "int"}],
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
//      "states": [{"name": "Idle", "length": 1.0, "loop": true, "speed": 1,
//                  "events": [{"time": 0.5, "method": "Footstep1"}],
//                  "curves": [{"path": "Body/Arm", "property": "euler",
//                              "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}]}],
//      "transitions": [{"from": "Any", "to": "Close", "conditions": [{"param": "Close", "mode": "If"}],
//                       "hasExitTime": false, "exitTime": 0.9, "duration": 0.25}]}]}
//
// Parameter types: trigger, bool, int, float (default: false / 0). Condition modes: If and
// IfNot (bool; a trigger takes If only), Greater and Less (int, float), Equals and NotEqual
// (int). A transition goes from a state or from "Any" (any state; not to the state it is in
// unless "canTransitionToSelf") and needs an exit time or at least one condition. Event
// times lie within [0, length]; curve properties are position, euler or scale (local values
// of the object at `path` below the animator's object). Every mistake is a content error
// naming the file, the layer/state or transition and the field; the controller then fails to
// load.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Vector.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  double defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
  int parameter = -1;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  double threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // state index in the layer, -1 for any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the source state
  float duration = 0;  // seconds of cross-fade (poses only)
  bool canTransitionToSelf = false;
};

struct AnimationEventDesc {
  float time = 0;  // seconds into the state
  std::string method;
};

enum class CurveProperty { Position, Euler, Scale };

struct CurveKey {
  float time = 0;
  Vector3 value;
};

// A keyed local value of one object; linear between keys, held before the first and after the
// last.
struct TransformCurve {
  std::string path;
  CurveProperty property = CurveProperty::Position;
  std::vector<CurveKey> keys;  // sorted by time
  Vector3 Sample(float time) const;
};

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds at speed 1
  bool loop = false;
  float speed = 1;
  std::vector<AnimationEventDesc> events;  // sorted by time
  std::vector<TransformCurve> curves;
  std::vector<int> transitions;  // indices in the layer's transitions, authored order
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<int> anyStateTransitions;  // authored order
  int FindState(const std::string& name) const;
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  // Index of a parameter by name, -1 when the controller has none of that name.
  int FindParameter(const std::string& name) const;
  void IndexParameters();

  // Warns once per method name that no receiver was found for (see Animator).
  bool FirstMissingReceiver(const std::string& method) const { return warnedMethods_.insert(method).second; }

 private:
  std::map<std::string, int> parameterIndex_;
  mutable std::set<std::string> warnedMethods_;
};

const char* ParameterTypeName(AnimatorParameterType type);

}  // namespace engine
