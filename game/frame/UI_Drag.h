#pragma once
// UI_Drag: a user-interface element the finger can drag a little way around where it rests.
//
// - At start: startPos := its local position (x, y), taken after its first layout.
// - A drag that begins on it (or on a child without a drag handler of its own) raises
//   BeginDragEvent, when it has listeners.
// - Each drag step with a pointer delta (dx, dy) in pixels moves its local position by
//   (0.05 dx, 0.05 dy), or (0.05 dx, 0) with freezeY. A step that takes |x| beyond
//   |startPos.x| + maxMove.x puts x back where it was before the step and sets the local z to
//   0; likewise for y with maxMove.y. Each axis is checked on its own, so the element still
//   slides along the other one.
// The element needs a raycast-target graphic on it or under it for the pointer to find it.
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventHandlers.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class UI_Drag : public BNBehaviour, public engine::IBeginDragHandler, public engine::IDragHandler {
 public:
  // Local units moved per pixel of pointer movement.
  static constexpr float DRAG_FACTOR = 0.05f;

  engine::Vector2 maxMove{1, 1};
  engine::Vector2 startPos;
  bool freezeY = false;
  engine::Event<> BeginDragEvent;

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;

 protected:
  void OnStart() override;
};

}  // namespace Brannoc
