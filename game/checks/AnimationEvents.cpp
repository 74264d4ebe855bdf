// Animation events: an event calls its method on the components of the animated object, or of
// the nearest ancestor that has a component with it (engine/anim/Animator.h). An event no
// component answers does nothing at run time (one warning), so the sound or step it stands for
// is silently lost.
#include <set>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Reflection.h"
#include "game/checks/Checks.h"

namespace Brannoc::checks {

namespace {
bool Answers(const engine::GameObject* animated, const std::string& method) {
  const engine::TypeRegistry& reg = engine::TypeRegistry::Instance();
  for (const engine::GameObject* g = animated; g; g = g->parent())
    for (int i = 0; i < g->componentCount(); ++i)
      if (reg.HasMethod(g->GetComponentAt(i), method)) return true;
  return false;
}
}  // namespace

void CheckAnimationEvents(const std::string& file, engine::GameObject* root) {
  if (!root) return;
  std::set<std::tuple<const engine::AnimatorController*, std::string>> told;
  for (engine::Animator* anim : root->GetComponentsInChildren<engine::Animator>(true)) {
    const engine::AnimatorController* c = anim->controller.get();
    if (!c) continue;
    for (const engine::AnimatorLayer& layer : c->layers)
      for (const engine::AnimatorState& state : layer.states)
        for (size_t i = 0; i < state.events.size(); ++i) {
          const std::string& method = state.events[i].method;
          if (Answers(anim->gameObject(), method) || !told.emplace(c, method).second) continue;
          engine::ContentErrors::Report(ResourceFile(c->path), layer.name + "/" + state.name,
                                        "events[" + std::to_string(i) + "].method",
                                        "no component of \"" + anim->gameObject()->Path() + "\" (" + file +
                                            ") or of its ancestors has the method \"" + method + "\"");
        }
  }
}

}  // namespace Brannoc::checks
