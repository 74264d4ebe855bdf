#include "engine/app/gl/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/app/gl/TextMarkup.h"
#include "engine/ui/Text.h"

namespace engine::app::gl {
namespace {

struct Item {
  GlyphInfo glyph;
  float size;
  float x;  // pen position in the line
  Color color;
  bool space;
};

struct Line {
  std::vector<Item> items;
  float pen = 0;  // end of the line, trailing spaces included
};

float InkWidth(const Line& line) {
  for (auto it = line.items.rbegin(); it != line.items.rend(); ++it)
    if (!it->space) return it->x + it->glyph.advance * it->size;
  return 0.0f;
}

float MaxSize(const Line& line, float base) {
  float m = 0;
  for (const Item& i : line.items) m = std::max(m, i.size);
  return m > 0 ? m : base;
}

}  // namespace

TextLayoutResult LayoutText(FontLibrary& fonts, const std::string& text, const Rect& rect, const TextStyle& style) {
  TextLayoutResult out;
  const float base = std::isfinite(style.fontSize) && style.fontSize > 0 ? style.fontSize : 0.0f;
  if (base <= 0.0f) return out;
  const float maxWidth = rect.width > 0 && std::isfinite(rect.width) ? rect.width : INFINITY;

  std::vector<StyledChar> chars = ParseMarkup(text, style.richText, style.bold);
  std::vector<Line> lines(1);
  for (const StyledChar& c : chars) {
    if (c.codepoint == '\n') {
      lines.emplace_back();
      continue;
    }
    if (c.codepoint == '\r') continue;
    Line* line = &lines.back();
    Item item;
    item.glyph = fonts.Glyph(c.codepoint, c.bold ? FontStyle::Bold : FontStyle::Regular);
    item.size = c.size > 0 ? c.size : base;
    item.color = c.hasColor ? c.color.WithAlpha(c.color.a * style.color.a) : style.color;
    item.space = c.codepoint == ' ' || c.codepoint == '\t';
    float kern = line->items.empty() ? 0.0f : fonts.Kerning(line->items.back().glyph, item.glyph) * item.size;
    float x = line->pen + kern;
    float advance = item.glyph.advance * item.size;
    if (!item.space && !line->items.empty() && x + advance > maxWidth) {
      // Break after the last space of the line; a line without one (a single word wider than
      // the rectangle) is left whole.
      int lastSpace = -1;
      for (int k = static_cast<int>(line->items.size()) - 1; k >= 0; --k)
        if (line->items[k].space) {
          lastSpace = k;
          break;
        }
      if (lastSpace < 0) {
        item.x = x;
        line->items.push_back(item);
        line->pen = x + advance;
        continue;
      }
      Line next;
      if (lastSpace + 1 < static_cast<int>(line->items.size())) {
        float shift = line->items[lastSpace + 1].x;
        for (size_t k = lastSpace + 1; k < line->items.size(); ++k) {
          Item moved = line->items[k];
          moved.x -= shift;
          next.items.push_back(moved);
        }
        next.pen = line->pen - shift;
        line->items.resize(lastSpace + 1);
        line->pen = line->items.back().x + line->items.back().glyph.advance * line->items.back().size;
      }
      lines.push_back(next);
      line = &lines.back();
      kern = line->items.empty() ? 0.0f : fonts.Kerning(line->items.back().glyph, item.glyph) * item.size;
      x = line->pen + kern;
    }
    item.x = x;
    line->items.push_back(item);
    line->pen = x + advance;
  }

  // Vertical placement of the block.
  float total = 0;
  for (const Line& l : lines) total += MaxSize(l, base) * fonts.lineHeight();
  TextAnchor a = style.alignment;
  bool upper = a == TextAnchor::UpperLeft || a == TextAnchor::UpperCenter || a == TextAnchor::UpperRight;
  bool lower = a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight;
  bool left = a == TextAnchor::UpperLeft || a == TextAnchor::MiddleLeft || a == TextAnchor::LowerLeft;
  bool right = a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight;
  float top = upper ? rect.yMax() : lower ? rect.y + total : rect.y + rect.height * 0.5f + total * 0.5f;

  out.lines = static_cast<int>(lines.size());
  float lineTop = top;
  float minX = INFINITY, maxX = -INFINITY;
  for (const Line& l : lines) {
    float size = MaxSize(l, base);
    float baseline = lineTop - size * fonts.ascent();
    float width = InkWidth(l);
    float x0 = left ? rect.x : right ? rect.xMax() - width : rect.x + (rect.width - width) * 0.5f;
    minX = std::min(minX, x0);
    maxX = std::max(maxX, x0 + std::max(width, l.pen));
    for (const Item& i : l.items) {
      if (!i.glyph.hasImage) continue;
      GlyphQuad q;
      q.x0 = x0 + i.x + i.glyph.left * i.size;
      q.x1 = q.x0 + i.glyph.width * i.size;
      q.y1 = baseline + i.glyph.top * i.size;
      q.y0 = q.y1 - i.glyph.height * i.size;
      q.ax = i.glyph.ax;
      q.ay = i.glyph.ay;
      q.aw = i.glyph.aw;
      q.ah = i.glyph.ah;
      q.color = i.color;
      out.quads.push_back(q);
    }
    out.caretBottom = {x0 + l.pen, baseline + size * fonts.descent()};
    out.caretHeight = size * (fonts.ascent() - fonts.descent());
    lineTop -= size * fonts.lineHeight();
  }
  out.bounds = Rect(minX, lineTop, maxX - minX, top - lineTop);
  return out;
}

}  // namespace engine::app::gl
