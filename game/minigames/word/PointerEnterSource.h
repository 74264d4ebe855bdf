#pragma once
// PointerEnterSource: the pointer-event source of one letter button. It raises onPointerEnter
// whenever the event system reports the pointer entering its object (or a child without an enter
// handler of its own), also when a finger that went down elsewhere slides in during a drag.
// The object needs a raycast-target graphic on it or under it for the pointer to find it.
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc::TvKiller {

class PointerEnterSource : public BNBehaviour, public engine::IPointerEnterHandler {
 public:
  engine::Event<engine::PointerEventData&> onPointerEnter;

  void OnPointerEnter(engine::PointerEventData& data) override;
};

}  // namespace Brannoc::TvKiller
