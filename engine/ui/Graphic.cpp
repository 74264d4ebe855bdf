/*
 * Decides whether a graphic is drawn and whether the pointer can hit it by walking up the parent
 * chain on each call. Nothing is cached here, so a new parent or a disabled canvas counts at once.
 * The raycast test starts from the drawn test, which needs both a RectTransform and a canvas.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

Canvas* Graphic::canvas() const {
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>()) return c;
  return nullptr;
}

bool Graphic::IsDrawn() const {
  if (!isActiveAndEnabled() || !rectTransform()) return false;
  Canvas* c = canvas();
  if (!c) return false;
  // Checks each canvas up to the top, not just the nearest: an enabled nested canvas stays hidden
  // under a disabled root.
  for (GameObject* g = gameObject(); g; g = g->parent())
    for (Canvas* k : g->GetComponents<Canvas>())
      if (!k->enabled()) return false;
  return true;
}

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::AlphaAt(gameObject()); }

bool Graphic::IsRaycastable() const {
  if (!raycastTarget || !IsDrawn()) return false;
  if (!CanvasGroup::BlocksRaycastsAt(gameObject())) return false;
  if (Selectable* s = Selectable::NearestEnabled(gameObject())) return s->IsInteractable();
  return true;
}

void Graphic::OnCreate() {
  if (!rectTransform())
    Log::Warning(Str(TypeName(), " on '", gameObject()->name, "' has no RectTransform; it is not drawn or hit"));
}

}  // namespace engine
