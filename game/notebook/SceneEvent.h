#pragma once
// SceneEvent: an event wired in level content ("when this happens, call method M on component
// C") plus listeners added from code. Raise runs the code listeners first (subscription order,
// dead owners skipped), then the authored calls in order. An authored call whose target is
// empty or destroyed, or whose method the target's type does not register, is logged and
// skipped; the others still run.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Brannoc {

struct SceneCall {
  engine::Ref<engine::Component> target;  // in content: {"ref": "path", "component": "Type"}
  std::string method;
};

struct SceneEvent {
  engine::Event<> listeners;
  std::vector<SceneCall> calls;

  bool IsSet() const { return listeners.HasListeners() || !calls.empty(); }
  // `what` names the owner in log lines.
  void Raise(const std::string& what) const;
};

}  // namespace Brannoc
