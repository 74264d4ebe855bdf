#include "engine/ui/UiCall.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"

namespace engine {

void RunUiCalls(const std::vector<UiCall>& calls, const std::string& what) {
  // A call may change the list (or destroy its owner): run on a copy.
  std::vector<UiCall> copy = calls;
  for (const UiCall& c : copy) {
    Component* target = c.target.get();
    if (!target) {
      Log::Warning(Str(what, ": the target of '", c.method, "' is missing or destroyed; skipped"));
      continue;
    }
    if (!TypeRegistry::Instance().CallMethod(target, c.method, c.argument))
      Log::Warning(Str(what, ": ", target->TypeName(), " has no method '", c.method, "'; skipped"));
  }
}

}  // namespace engine
