/*
 * Flips a stored value on click and mirrors it onto the check graphic; the value is stored and
 * shown before the event is raised, so listeners already read the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::set_isOn(bool v) {
  if (v == isOn_) return;
  SetIsOnWithoutNotify(v);
  onValueChanged.Raise(v);
}

void Toggle::SetIsOnWithoutNotify(bool v) {
  isOn_ = v;
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* g = graphic.get()) g->set_enabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) set_isOn(!isOn_);
}

void Toggle::OnCreate() {
  Selectable::OnCreate();
  ShowState();
}

}  // namespace engine
