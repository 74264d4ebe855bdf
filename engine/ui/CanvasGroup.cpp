#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiKind.h"

namespace engine {

namespace {
// Calls fn on every enabled CanvasGroup of an object (the kind cache spares a dynamic_cast per
// component; these run for every element of every canvas each frame).
template <class Fn>
void ForEachGroup(const GameObject* g, Fn fn) {
  for (int i = 0; i < g->componentCount(); ++i) {
    Component* c = g->GetComponentAt(i);
    if (c->IsAlive() && (uikind::Of(c) & uikind::kGroup)) fn(*static_cast<CanvasGroup*>(c));
  }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject* object) {
  float a = 1.0f;
  for (const GameObject* g = object; g; g = g->parent())
    ForEachGroup(g, [&](CanvasGroup& c) {
      if (c.enabled()) a *= Mathf::Clamp01(c.alpha);
    });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
  bool ok = true;
  for (const GameObject* g = object; g && ok; g = g->parent())
    ForEachGroup(g, [&](CanvasGroup& c) {
      if (c.enabled() && !c.interactable) ok = false;
    });
  return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
  bool ok = true;
  for (const GameObject* g = object; g && ok; g = g->parent())
    ForEachGroup(g, [&](CanvasGroup& c) {
      if (c.enabled() && !c.blocksRaycasts) ok = false;
    });
  return ok;
}

}  // namespace engine
