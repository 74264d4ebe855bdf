#pragma once
// The platform events front ends (window, web, the input script) push into a world's input
// queue, and the text input records the UI receives each frame.
#include <string>

#include "engine/math/Vector.h"

namespace engine {

enum class InputEventKind { PointerDown, PointerMove, PointerUp, Text, Backspace, Submit };

struct InputEvent {
  InputEventKind kind = InputEventKind::PointerMove;
  Vector2 position;  // screen pixels (pointer events)
  std::string text;  // UTF-8 (Text events)
};

// One keyboard input of this frame for the focused text field.
enum class TextInputKind { Characters, Backspace, Submit };

struct TextInput {
  TextInputKind kind = TextInputKind::Characters;
  std::string text;  // UTF-8, only for Characters
};

}  // namespace engine
