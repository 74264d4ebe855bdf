#pragma once
// Selectable: base of the widgets the pointer operates (Button, Toggle, InputField).
//
// - interactable: when false (or when a CanvasGroup above it says so, or the component is
//   disabled) the widget reacts to nothing and lets the pointer through (see Graphic.h).
// - Selection: the event system holds at most one selected widget. A press selects the
//   nearest interactable selectable under the pointer (or none, when the press lands
//   elsewhere), which deselects the previous one. Select() does the same from code.
//   OnSelected / OnDeselected are the widget's reactions (an input field takes focus when
//   selected and raises its deselect event when deselected). A selected widget that is
//   disabled, deactivated or destroyed quietly stops being selected (no deselect reaction).
// - targetGraphic: the graphic that shows the widget (the first Graphic on its object when
//   left empty at creation).
// - isPressed(): a finger went down on it and has not been lifted (or taken over by a drag of
//   another object); the press belongs to the widget, so a draggable parent that takes the
//   drag cancels the widget's click.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class GameObject;
class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void set_interactable(bool v) { interactable_ = v; }
  // interactable, enabled and active, and no CanvasGroup above says otherwise.
  bool IsInteractable() const;

  void Select();
  bool IsSelected() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

  // The nearest enabled Selectable on `object` or its ancestors (active objects only).
  static Selectable* NearestEnabled(GameObject* object);

 protected:
  friend class EventSystem;
  virtual void OnSelected() {}
  virtual void OnDeselected() {}
  void OnCreate() override;
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
