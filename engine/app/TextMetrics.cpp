/*
 * Measures text by running the renderer's font and layout code on a FontLibrary of its own. For a
 * Text component the fitted size is found first, then the string is laid out at that size.
 */
#include "engine/app/TextMetrics.h"

#include "engine/app/gl/FontLibrary.h"
#include "engine/app/gl/TextLayout.h"
#include "engine/ui/Text.h"

namespace engine::app {

TextMetrics::TextMetrics() : fonts_(std::make_unique<gl::FontLibrary>()) {}
// Defined here because the header only declares FontLibrary, and unique_ptr needs the complete
// type to delete it.
TextMetrics::~TextMetrics() = default;

MeasuredText TextMetrics::Measure(const Text& text, const Rect& rect) {
  return Measure(text.text, rect, FittedSize(text, rect), text.alignment, text.bold, text.richText);
}

float TextMetrics::FittedSize(const Text& text, const Rect& rect) {
  fonts_->BeginFrame();
  gl::TextStyle style;
  style.fontSize = static_cast<float>(text.fontSize);
  style.alignment = text.alignment;
  style.bold = text.bold;
  style.richText = text.richText;
  return gl::FitFontSize(*fonts_, text.text, rect, style, static_cast<float>(text.bestFitMinSize));
}

MeasuredText TextMetrics::Measure(const std::string& text, const Rect& rect, float fontSize, TextAnchor alignment,
                                  bool bold, bool richText) {
  fonts_->BeginFrame();  // starts the atlas afresh only when it filled up
  gl::TextStyle style;
  style.fontSize = fontSize;
  style.alignment = alignment;
  style.bold = bold;
  style.richText = richText;
  gl::TextLayoutResult layout = gl::LayoutText(*fonts_, text, rect, style);
  MeasuredText m;
  // An empty string counts as 0 lines whatever the layout reports, and its bounds then collapse to
  // the middle of `rect`, whatever the alignment.
  m.lines = text.empty() ? 0 : layout.lines;
  m.bounds = layout.bounds;
  if (m.lines == 0) m.bounds = Rect(rect.center().x, rect.center().y, 0, 0);
  return m;
}

}  // namespace engine::app
