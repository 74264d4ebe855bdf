/*
 * Read access to a loaded controller: sampling a keyed curve and finding states or parameters by
 * name. FindParameter answers from an index that IndexParameters builds, so the index must be
 * rebuilt after `parameters` changes.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

Vector3 TransformCurve::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const CurveKey& b = keys[i];
    // The first key at or after `time` ends the segment. With keys at 0 and 2 holding 10 and 30,
    // time 0.5 gives f = 0.25 and the value 15.
    if (time > b.time) continue;
    const CurveKey& a = keys[i - 1];
    float span = b.time - a.time;
    float f = span > 0 ? (time - a.time) / span : 1.0f;
    return Vector3::LerpUnclamped(a.value, b.value, f);
  }
  return keys.back().value;
}

int AnimatorLayer::FindState(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& paramName) const {
  auto it = parameterIndex_.find(paramName);
  return it == parameterIndex_.end() ? -1 : it->second;
}

void AnimatorController::IndexParameters() {
  parameterIndex_.clear();
  // On a duplicate name the later index wins.
  for (size_t i = 0; i < parameters.size(); ++i) parameterIndex_[parameters[i].name] = static_cast<int>(i);
}

const char* ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger:
      return "trigger";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Float:
      return "float";
  }
  return "?";
}

}  // namespace engine
