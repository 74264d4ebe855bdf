/*
 * Moves an element with the pointer, one axis at a time, within limits derived from the resting
 * position recorded at start.
 */
#include "game/frame/UI_Drag.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Brannoc {

void UI_Drag::OnStart() {
  engine::Transform* t = transform();
  // Without this the position read below could be the one from before layout, and the limits in
  // OnDrag would be built on it.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) rt->EnsureLayout();
  engine::Vector3 p = t->localPosition();
  startPos = {p.x, p.y};
}

void UI_Drag::OnBeginDrag(engine::PointerEventData&) {
  if (BeginDragEvent.HasListeners()) BeginDragEvent.Raise();
}

void UI_Drag::OnDrag(engine::PointerEventData& data) {
  engine::Transform* t = transform();
  const engine::Vector3 before = t->localPosition();
  engine::Vector3 p = before;
  p.x += DRAG_FACTOR * data.delta.x;
  if (!freezeY) p.y += DRAG_FACTOR * data.delta.y;
  // With startPos.x = 10 and maxMove.x = 1, a 1-pixel step from 10.98 would reach 11.03, beyond
  // 11, so x returns to 10.98.
  if (std::fabs(p.x) > std::fabs(startPos.x) + maxMove.x) {
    p.x = before.x;
    p.z = 0;
  }
  if (std::fabs(p.y) > std::fabs(startPos.y) + maxMove.y) {
    p.y = before.y;
    p.z = 0;
  }
  t->set_localPosition(p);
}

}  // namespace Brannoc
