#pragma once
// Text: a UTF-8 string drawn in its rectangle. fontSize is in reference units (pixels at the
// reference resolution); alignment places the text in the rectangle; richText allows inline
// tags (<b>, <color=#rrggbb>...) that the renderer interprets. The text neither moves nor
// resizes its rectangle.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  Text() { color = Color::Black(); }

  std::string text;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool richText = false;
};

}  // namespace engine
