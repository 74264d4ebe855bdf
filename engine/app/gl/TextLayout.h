#pragma once
// TextLayout: places the characters of a Text in its rectangle (local units, y up).
//
// - Size: fontSize is the em size in the rectangle's units; <size=N> changes it for a span.
//   Lines are lineHeight em of their largest character apart.
// - Lines break at '\n' and, when a line would pass the rectangle's width, at the last break
//   opportunity before that point: after a space, or next to a Chinese or Japanese character
//   (ideographs, kana, full-width forms), which are written without spaces, though never before
//   closing punctuation or the long-vowel mark (、。，．！？）」』ー and kin). Words are never
//   cut: a word wider than the rectangle stays whole on its line and overflows it (centred text
//   overflows on both sides). A rectangle of no width never wraps. Text may overflow the
//   rectangle vertically.
// - FitFontSize: the size best fit draws a Text at (engine/ui/Text.h, bestFitMinSize).
// - Alignment: upper/middle/lower places the block of lines at the top, centre or bottom of
//   the rectangle; left/center/right each line (trailing spaces left out of its width).
// - The caret of an input field goes after the last character (trailing spaces included).
#include <string>
#include <vector>

#include "engine/app/gl/FontLibrary.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
enum class TextAnchor;
}

namespace engine::app::gl {

struct TextStyle {
  float fontSize = 40;
  TextAnchor alignment;
  bool bold = false;
  bool richText = false;
  Color color = Color::Black();
};

struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // local units
  int ax = 0, ay = 0, aw = 0, ah = 0;    // atlas pixels
  Color color;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;
  int lines = 0;
  Rect bounds;  // of the laid-out lines (pen extents; a wrapped line ends at its ink), local units
  Vector2 caretBottom;
  float caretHeight = 0;
};

TextLayoutResult LayoutText(FontLibrary& fonts, const std::string& text, const Rect& rect, const TextStyle& style);

// The largest whole size from style.fontSize down to minSize at which the text's lines fit the
// rectangle (a rectangle of no width or height does not limit that side); minSize when none
// does; style.fontSize when minSize is not above 0 or not below it.
float FitFontSize(FontLibrary& fonts, const std::string& text, const Rect& rect, const TextStyle& style, float minSize);

}  // namespace engine::app::gl
