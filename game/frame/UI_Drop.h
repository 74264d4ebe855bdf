#pragma once
// UI_Drop: a user-interface element things can be dropped on. When a drag ends with the
// pointer over it (it, or a child without a drop handler of its own, is the topmost raycast
// target there), DropEvent is raised with this element's own world position, when it has
// listeners. Only a drag drops: a tap that ends on it raises nothing.
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventHandlers.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class UI_Drop : public BNBehaviour, public engine::IDropHandler {
 public:
  engine::Event<engine::Vector3> DropEvent;

  void OnDrop(engine::PointerEventData& data) override;
};

}  // namespace Brannoc
