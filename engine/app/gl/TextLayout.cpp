#include "engine/app/gl/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
  uint32_t codepoint;
};

// Chinese and Japanese characters: a line may break before or after each.
bool IsCjk(uint32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Characters a line never starts with (closing punctuation, small kana, the long-vowel mark).
bool NoLineStart(uint32_t c) {
  static const uint32_t list[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF09, 0x300D, 0x300F, 0x3011,
                                  0x30FC, 0x2026, 0xFF1A, 0xFF1B, 0x3063, 0x30C3, 0x3083, 0x3085, 0x3087, 0x30E3,
                                  0x30E5, 0x30E7, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x30A1, 0x30A3, 0x30A5,
                                  0x30A7, 0x30A9, '!',    '?',    ',',    '.',    ')',    ':',    ';'};
  for (uint32_t n : list)
    if (c == n) return true;
  return false;
}

// Whether a line may break between a and b (b then starts the next line).
bool BreakBetween(const Item& a, uint32_t b) {
  if (a.space) return true;
  return (IsCjk(a.codepoint) || IsCjk(b)) && !NoLineStart(b);
}

struct Line {
  std::vector<Item> items;
  float pen = 0;         // end of the line, trailing spaces included
  bool wrapped = false;  // ended by a break the width made, not by '\n' or the end of the text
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
    item.codepoint = c.codepoint;
    float kern = line->items.empty() ? 0.0f : fonts.Kerning(line->items.back().glyph, item.glyph) * item.size;
    float x = line->pen + kern;
    float advance = item.glyph.advance * item.size;
    if (!item.space && !line->items.empty() && x + advance > maxWidth) {
      // Break at the line's last opportunity; a line without one (a single word wider than the
      // rectangle) is left whole.
      int lastSpace = -1;
      for (int k = static_cast<int>(line->items.size()) - 1; k >= 0; --k) {
        uint32_t after = k + 1 < static_cast<int>(line->items.size()) ? line->items[k + 1].codepoint : c.codepoint;
        if (BreakBetween(line->items[k], after)) {
          lastSpace = k;
          break;
        }
      }
      if (lastSpace < 0) {
        item.x = x;
        line->items.push_back(item);
        line->pen = x + advance;
        continue;
      }
      line->wrapped = true;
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
    // A wrapped line ends at its ink: the space it broke at is not part of it. Other lines keep
    // their trailing spaces, which the caret of an input field goes after.
    maxX = std::max(maxX, x0 + (l.wrapped ? width : std::max(width, l.pen)));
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

float FitFontSize(FontLibrary& fonts, const std::string& text, const Rect& rect, const TextStyle& style,
                  float minSize) {
  const float size = style.fontSize;
  if (!(minSize > 0) || !(minSize < size) || text.empty()) return size;
  auto fits = [&](float s) {
    TextStyle at = style;
    at.fontSize = s;
    Rect b = LayoutText(fonts, text, rect, at).bounds;
    const float slack = 0.01f;
    return (!(rect.width > 0) || b.width <= rect.width + slack) &&
           (!(rect.height > 0) || b.height <= rect.height + slack);
  };
  if (fits(size)) return size;
  // Whole sizes in [minSize, size): the fit is monotonic in practice, so halve the range.
  int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::ceil(size)) - 1;
  if (lo > hi || !fits(static_cast<float>(lo))) return minSize;
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    if (fits(static_cast<float>(mid)))
      lo = mid;
    else
      hi = mid - 1;
  }
  return static_cast<float>(lo);
}

}  // namespace engine::app::gl
