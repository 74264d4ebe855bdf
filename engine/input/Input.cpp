/*
 * Answers pointer and keyboard queries and accepts events by looking up the current world's
 * InputSystem on every call, so nothing is cached here and a change of current world takes effect
 * with the next call. Pushed events only join that system's queue; the queries reflect them once
 * an input phase has read them.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace Input {
InputSystem* System() {
  World* w = World::Current();
  return w ? &w->System<InputSystem>() : nullptr;
}
bool pointerDown() {
  InputSystem* s = System();
  return s && s->down();
}
bool pointerHeld() {
  InputSystem* s = System();
  return s && s->held();
}
bool pointerUp() {
  InputSystem* s = System();
  return s && s->up();
}
Vector2 pointerPosition() {
  InputSystem* s = System();
  return s ? s->position() : Vector2{};
}
Vector2 pointerDelta() {
  InputSystem* s = System();
  return s ? s->delta() : Vector2{};
}
bool keyboardVisible() {
  InputSystem* s = System();
  return s && s->keyboardVisible();
}
}  // namespace Input

namespace InputEvents {
namespace {
// Key events pass a default position and pointer events an empty text; ReadQueue uses the position
// for pointer kinds only and the text for Text only.
void push(InputEventKind kind, Vector2 position, const std::string& text = {}) {
  InputSystem* s = Input::System();
  if (!s) {
    Log::Error("InputEvents: no current world; event dropped");
    return;
  }
  s->Push({kind, position, text});
}
}  // namespace

void PointerDown(Vector2 position) { push(InputEventKind::PointerDown, position); }
void PointerMove(Vector2 position) { push(InputEventKind::PointerMove, position); }
void PointerUp(Vector2 position) { push(InputEventKind::PointerUp, position); }
void Text(const std::string& utf8) { push(InputEventKind::Text, {}, utf8); }
void Backspace() { push(InputEventKind::Backspace, {}); }
void Submit() { push(InputEventKind::Submit, {}); }
}  // namespace InputEvents

}  // namespace engine
