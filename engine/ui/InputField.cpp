/*
 * Turns keyboard input into edits of one string and keeps the label, the placeholder and the
 * platform keyboard in step with it. Typed, deleted and set text all pass through Edit, which
 * shows the new state before it raises the event, so handlers see an updated label. Focus changes
 * all pass through SetFocus, which also keeps the event system's focused field in agreement with
 * this one.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
std::string withoutControls(const std::string& s) {
  std::string out;
  for (const std::string& cp : utf8::Split(s)) {
    auto b = static_cast<unsigned char>(cp[0]);
    // Drops the ASCII controls, tab and newline included; code points of two or more bytes all
    // pass.
    if (cp.size() == 1 && (b < 0x20 || b == 0x7F)) continue;
    out += cp;
  }
  return out;
}
}  // namespace

std::string InputField::Limit(const std::string& value) const {
  if (characterLimit_ <= 0) return value;
  auto limit = static_cast<size_t>(characterLimit_);
  if (utf8::Length(value) <= limit) return value;
  Log::Info(Str("InputField '", gameObject() ? gameObject()->name : std::string("?"), "': text cut to its limit of ",
                characterLimit_, " characters"));
  return utf8::Prefix(value, limit);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text_ = Limit(value);
  ShowState();
}

void InputField::SetText(const std::string& value) { Edit(Limit(value)); }

void InputField::Edit(const std::string& value) {
  if (value == text_) return;
  text_ = value;
  ShowState();
  onValueChanged.Raise(text_);
}

void InputField::set_characterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // Applies the new limit to the present text: with a limit of 4, "abcdef" becomes "abcd" and
  // raises onValueChanged; a looser limit changes nothing and raises nothing.
  Edit(Limit(text_));
}

void InputField::ProcessTextInput(const TextInput& input) {
  if (!focused_ || !IsInteractable()) return;
  switch (input.kind) {
    case TextInputKind::Characters: {
      std::string add = withoutControls(input.text);
      // At a limit of 5, typing "x" after "hello" is cut back to "hello", which Edit sees as no
      // change, so no event is raised.
      if (!add.empty()) Edit(Limit(text_ + add));
      break;
    }
    case TextInputKind::Backspace: {
      if (text_.empty()) break;
      std::string t = text_;
      utf8::PopBack(t);
      Edit(t);
      break;
    }
    case TextInputKind::Submit: {
      SetFocus(false);
      // Handlers get a copy, so one that edits or destroys the field does not change the string
      // the later ones receive.
      std::string t = text_;
      onSubmit.Raise(t);
      break;
    }
  }
}

void InputField::SetFocus(bool focused, bool show) {
  World* w = world();
  EventSystem* es = w ? &w->System<EventSystem>() : nullptr;
  // The event system is told before the flag test below, so its record is set even when this
  // field's flag already matches.
  if (focused) {
    if (es) es->SetFocused(this);
  } else if (es && es->focused() == this) {
    es->SetFocused(nullptr);
  }
  if (focused_ == focused) return;
  focused_ = focused;
  if (w) {
    InputSystem& in = w->System<InputSystem>();
    if (focused)
      in.ShowKeyboard();
    else
      in.HideKeyboard();
  }
  if (show) ShowState();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) {
    Log::Warning(
        Str("InputField '", gameObject()->name, "': ActivateInputField on a field that is not interactable; ignored"));
    return;
  }
  if (!IsSelected()) Select();  // selecting activates
  // Needed when the field was selected but had lost the focus, as after a submit.
  if (!focused_) SetFocus(true);
}

void InputField::DeactivateInputField() { SetFocus(false); }

void InputField::OnSelected() {
  // A handler may destroy the field, so the token is taken beforehand and tested before any member
  // is touched.
  auto token = Token();
  onSelect.Raise(text_);
  if (token->alive && IsSelected() && IsInteractable()) SetFocus(true);
}

void InputField::OnDeselected() {
  SetFocus(false);
  std::string t = text_;
  onDeselect.Raise(t);
}

void InputField::ShowState() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (GameObject* p = placeholder.get()) {
    bool show = text_.empty() && (!focused_ || keepPlaceholderWhileFocused);
    if (p->activeSelf() != show) p->SetActive(show);
  }
}

void InputField::OnCreate() {
  Selectable::OnCreate();
  text_ = Limit(text_);
  if (Text* t = textComponent.get()) t->text = text_;
}

void InputField::OnDisable() {
  // Torn down or hidden: no shown-state changes on other objects from here.
  if (focused_) SetFocus(false, false);
  Selectable::OnDisable();
}

}  // namespace engine
