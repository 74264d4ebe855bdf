#pragma once
// EventSystem: the pointer and keyboard side of the user interface, one per world (created by
// the first Canvas, or on first use). It runs in the input phase after the pointer state is
// read and before the gesture recognisers (which get every touch, over the UI or not).
//
// Each frame:
//  1. every canvas is laid out (also again in the late-update phase, for the renderer);
//  2. the pointer is hit-tested (UiRaycaster.h): hovered() is the topmost raycast target's
//     object, IsPointerOverUI() whether there is one (with or without a finger down);
//  3. this frame's text input goes to the focused input field, in order;
//  4. pointer events, in this order:
//     - while the finger is down: exit for objects no longer under it and enter for those newly
//       under it (the hovered object and its ancestors, each object once, the innermost first;
//       a finger that went down elsewhere and slides in raises enter too);
//     - on the press frame: the selection moves to the nearest interactable Selectable under
//       the pointer (or is cleared), then pointer-down goes to the first object up from the
//       hovered one with an IPointerDownHandler; the press is held by that object (else by the
//       first with an IPointerClickHandler); the first object with an IDragHandler becomes the
//       drag candidate;
//     - while held, once the finger is dragThreshold pixels from the press point: begin-drag on
//       the candidate (when the press is held by another object, that object gets pointer-up
//       and loses its click); then drag on every frame the finger moves (also on the release
//       frame);
//     - on the release frame: pointer-up to the object holding the press; click when the first
//       object up from the hovered one with an IPointerClickHandler is the one that had it at
//       the press; drop on the first object up from the hovered one with an IDropHandler (only
//       after a drag); end-drag on the dragged object; then exit for everything entered.
// Handlers are every enabled component implementing the interface on the chosen object; a
// handler may destroy anything (dead objects get nothing more).
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

class InputField;
class InputSystem;
class Selectable;

class EventSystem : public Subsystem {
 public:
  explicit EventSystem(World& world);

  // The current world's event system (created on first use), or nullptr without a world.
  static EventSystem* Current();

  float dragThreshold = 10;  // pixels

  bool IsPointerOverUI() const { return overUI_; }
  GameObject* hovered() const { return data_.hovered.get(); }
  const UiHit* topHit() const { return overUI_ ? &top_ : nullptr; }
  const PointerEventData& pointer() const { return data_; }

  Selectable* selected() const { return selected_.get(); }
  // Deselects the current widget (its OnDeselected runs), then selects `s` (nullptr: none).
  void SetSelected(Selectable* s);
  InputField* focused() const { return focused_.get(); }

  void LateUpdate() override;

 private:
  friend class InputField;
  friend class Selectable;
  void Run();
  void DeliverText();
  void UpdateHover(GameObject* top);
  void Press(GameObject* top);
  void Drag();
  void Release(GameObject* top);
  void SetFocused(InputField* f);
  // A selectable being disabled or destroyed: forget it without reactions.
  void Forget(Selectable* s);

  World& world_;
  InputSystem& input_;
  PointerEventData data_;
  UiHit top_;
  bool overUI_ = false;
  Ref<GameObject> clickTarget_;
  std::vector<Ref<GameObject>> hoverChain_;  // innermost first
  Ref<Selectable> selected_;
  Ref<InputField> focused_;
};

}  // namespace engine
