/*
 * Runs click listeners, then authored calls, unless the button became non-interactable or a
 * listener destroyed it.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  auto token = Token();
  onClick.Raise();
  if (token->alive) RunUiCalls(onClickCalls, "Button '" + gameObject()->name + "' onClick");
}

}  // namespace engine
