#pragma once
// Toggle: an on/off switch flipped by a click (as a Button's). Setting isOn to a new value
// raises onValueChanged(isOn); SetIsOnWithoutNotify does not. `graphic` (the check mark) is
// enabled exactly while isOn.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void set_isOn(bool v);
  void SetIsOnWithoutNotify(bool v);

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnCreate() override;

 private:
  void ShowState();
  bool isOn_ = true;
};

}  // namespace engine
