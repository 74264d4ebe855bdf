#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

float CanvasGroup::AlphaAt(const GameObject* object) {
  float a = 1.0f;
  for (const GameObject* g = object; g; g = g->parent())
    for (CanvasGroup* c : g->GetComponents<CanvasGroup>())
      if (c->enabled()) a *= Mathf::Clamp01(c->alpha);
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
  for (const GameObject* g = object; g; g = g->parent())
    for (CanvasGroup* c : g->GetComponents<CanvasGroup>())
      if (c->enabled() && !c->interactable) return false;
  return true;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
  for (const GameObject* g = object; g; g = g->parent())
    for (CanvasGroup* c : g->GetComponents<CanvasGroup>())
      if (c->enabled() && !c->blocksRaycasts) return false;
  return true;
}

}  // namespace engine
