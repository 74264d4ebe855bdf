/*
 * Keeps a widget's press flag and its side of the event system's selection. Pointer-down records
 * whether the widget was interactable at that moment; pointer-up and disabling clear the flag. The
 * selected widget is held by the EventSystem, reached through the world, so nothing here stores
 * it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiKind.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::Select() {
  if (World* w = world()) w->System<EventSystem>().SetSelected(this);
}

bool Selectable::IsSelected() const {
  World* w = world();
  EventSystem* es = w ? w->FindSystem<EventSystem>() : nullptr;
  return es && es->selected() == this;
}

Selectable* Selectable::NearestEnabled(GameObject* object) {
  for (GameObject* g = object; g; g = g->parent()) {
    // An inactive object is passed over without ending the climb, because an ancestor above it can
    // still be active.
    if (!g->activeInHierarchy()) continue;
    for (int i = 0; i < g->componentCount(); ++i) {
      Component* c = g->GetComponentAt(i);
      if (c->IsAlive() && (uikind::Of(c) & uikind::kSelectable) && c->enabled()) return static_cast<Selectable*>(c);
    }
  }
  return nullptr;
}

void Selectable::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::OnCreate() {
  // A graphic assigned before creation is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  pressed_ = false;
  World* w = world();
  if (EventSystem* es = w ? w->FindSystem<EventSystem>() : nullptr) es->Forget(this);
}

}  // namespace engine
