#pragma once
// InputField: a one-line text field fed by the platform keyboard.
//
// Selection and focus:
// - Selecting the field (a press on it, or Select()) raises onSelect(text) and activates it.
// - ActivateInputField() gives it the keyboard focus (selecting it first when it is not
//   selected): the platform keyboard opens and this frame's later and the following text input
//   goes to it. Only one field has the focus.
// - DeactivateInputField() drops the focus (the keyboard closes) and keeps the selection: it
//   raises no event. A later press elsewhere, or selecting another widget, deselects the field:
//   it loses the focus and raises onDeselect(text).
// - Disabling, deactivating or destroying the field drops focus and selection silently.
//
// Editing (only while focused and interactable), each edit raising onValueChanged(text) once:
// - typed characters are appended (control characters are dropped);
// - backspace removes the last character (nothing on an empty text: no event);
// - submit (done / enter) drops the focus first, then raises onSubmit(text), so a handler may
//   activate the field again.
// Characters are UTF-8 code points. characterLimit (0 = none) caps the length: longer text,
// typed or set, is cut to the limit with a log line.
//
// From code: SetText(t) raises onValueChanged(t) when the text changes (SetText("") on a
// non-empty field raises it with ""); SetTextWithoutNotify does not.
//
// Shown state: `textComponent` always shows the text. `placeholder` (an object) is active
// while the text is empty and the field is not focused; with keepPlaceholderWhileFocused it
// also stays while focused and empty. Both are updated when the text or the focus changes
// (not every frame), so code may hide or show the placeholder in between. caretColor is the
// colour the renderer draws the caret in while focused.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class Text;

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<GameObject> placeholder;
  Color caretColor{0.2f, 0.2f, 0.2f, 1.0f};
  bool keepPlaceholderWhileFocused = false;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onSubmit;
  Event<const std::string&> onDeselect;
  Event<const std::string&> onSelect;

  const std::string& text() const { return text_; }
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  int characterLimit() const { return characterLimit_; }
  void set_characterLimit(int limit);

  void ActivateInputField();
  void DeactivateInputField();
  bool isFocused() const { return focused_; }

  // One keyboard input for this field (the event system calls this for the focused field).
  void ProcessTextInput(const TextInput& input);

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnSelected() override;
  void OnDeselected() override;

 private:
  // Cuts `value` to the limit (logging a cut); returns the result.
  std::string Limit(const std::string& value) const;
  void Edit(const std::string& value);
  void ShowState();
  void SetFocus(bool focused, bool show = true);

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace engine
