#pragma once
// TextMetrics: where the characters of a Text land, measured without a GL context. It lays
// text out with the renderer's own FontLibrary and TextLayout (engine/app/gl), so the bounds
// are those of the drawn lines: the pen extents of every line (line height included; a line
// the width wrapped ends at its ink, not at the space it broke at), in the rectangle's local units. Glyph bitmaps are
// made on the CPU only; nothing is uploaded.
#include <memory>
#include <string>

#include "engine/math/Rect.h"

namespace engine {
class Text;
enum class TextAnchor;
}  // namespace engine

namespace engine::app {

namespace gl {
class FontLibrary;
}

struct MeasuredText {
  Rect bounds;    // of the laid-out lines, local units (empty text: zero size at the rect's anchor)
  int lines = 0;  // 0 for an empty text
};

class TextMetrics {
 public:
  TextMetrics();
  ~TextMetrics();
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  // The text component's string laid out in `rect` with its alignment, weight and markup, at the
  // size it is drawn at (its best fit, see engine/ui/Text.h).
  MeasuredText Measure(const Text& text, const Rect& rect);
  // The size the text is drawn at in `rect`: fontSize, or smaller under best fit.
  float FittedSize(const Text& text, const Rect& rect);
  MeasuredText Measure(const std::string& text, const Rect& rect, float fontSize, TextAnchor alignment,
                       bool bold = false, bool richText = false);

 private:
  std::unique_ptr<gl::FontLibrary> fonts_;
};

}  // namespace engine::app
