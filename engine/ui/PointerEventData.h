#pragma once
// PointerEventData: what the event system tells pointer handlers (all in screen pixels).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

struct PointerEventData {
  Vector2 position;              // pointer now
  Vector2 delta;                 // movement since the previous frame
  Vector2 pressPosition;         // where the current (or last) press began
  Ref<GameObject> pointerPress;  // the object that took the press (down handler, else click handler)
  Ref<GameObject> pointerDrag;   // the object being dragged (or that would be)
  Ref<GameObject> hovered;       // the topmost raycast target's object under the pointer
  Vector3 worldPosition;         // where the pointer ray met the hovered graphic
  bool dragging = false;
  bool eligibleForClick = false;  // false once a drag of another object took over the press
};

}  // namespace engine
