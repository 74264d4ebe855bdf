#pragma once
// Text: a UTF-8 string drawn in its rectangle. fontSize is in reference units (pixels at the
// reference resolution); alignment places the text in the rectangle; richText allows inline
// tags (<b>, <color=#rrggbb>...) that the renderer interprets. The text neither moves nor
// resizes its rectangle.
// Best fit: when bestFitMinSize is above 0 (and below fontSize), a text whose laid-out lines
// (wrapped as the renderer wraps them) would pass its rectangle's width or height is drawn at
// the largest whole size from fontSize down to bestFitMinSize at which they fit; when none fits,
// at bestFitMinSize, overflowing. fontSize itself is left as authored (a longer or shorter text
// is fitted afresh). 0, the default, never shrinks.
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
  int bestFitMinSize = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool richText = false;
};

}  // namespace engine
