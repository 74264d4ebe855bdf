#pragma once
// Button: raises onClick (then its authored calls) when clicked: the press and the release
// both land on this button (the release over the same button, or over one of its children),
// while it is interactable. A drag that another object takes over cancels the click.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  std::vector<UiCall> onClickCalls;  // "onClick" in content

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
