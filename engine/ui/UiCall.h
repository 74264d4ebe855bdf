#pragma once
// UiCall: a call wired in content ("when clicked, call method M on component C"): a widget's
// authored listeners, run after its code listeners. The method is looked up by name in the
// target's registered method table; `argument` (JSON, optional) is passed to a method that
// takes one. A dead target or an unknown method is logged and skipped.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

struct UiCall {
  Ref<Component> target;  // in content: {"ref": "path", "component": "TypeName"}
  std::string method;
  nlohmann::json argument;
};

// Runs the calls in order; `what` names the widget and event for log lines.
void RunUiCalls(const std::vector<UiCall>& calls, const std::string& what);

}  // namespace engine
