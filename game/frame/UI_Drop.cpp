/*
 * Reports a drop to the listeners with this element's position, not the pointer's.
 */
#include "game/frame/UI_Drop.h"

namespace Brannoc {

void UI_Drop::OnDrop(engine::PointerEventData&) {
  if (DropEvent.HasListeners()) DropEvent.Raise(transform()->position());
}

}  // namespace Brannoc
