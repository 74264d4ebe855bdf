/*
 * Raises an event in two stages, code listeners and then authored calls, where each call is found
 * by method name at the moment it runs.
 */
#include "game/notebook/SceneEvent.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"

namespace Brannoc {

void SceneEvent::Raise(const std::string& what) const {
  listeners.Raise();
  for (const SceneCall& call : calls) {
    engine::Component* target = call.target.get();
    if (!target) {
      engine::Log::Warning(engine::Str(what, ": scene event call \"", call.method, "\" has no live target, skipped"));
      continue;
    }
    // The lookup goes by the target's actual type, so a misspelt name shows up here at run time
    // and not when content loads.
    if (!engine::TypeRegistry::Instance().CallMethod(target, call.method))
      engine::Log::Warning(engine::Str(what, ": ", target->TypeName(), " has no method \"", call.method,
                                       "\", scene event call skipped"));
  }
}

}  // namespace Brannoc
