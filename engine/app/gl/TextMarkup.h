#pragma once
// TextMarkup: a text turned into styled characters for layout.
//
// UTF-8 is decoded into code points (a malformed byte becomes U+FFFD). With rich text on, the
// tags <b>…</b>, <i>…</i> (drawn upright: there is no italic face), <color=#rrggbb>,
// <color=#rrggbbaa> or <color=name> (red, green, blue, yellow, white, black, grey, gray,
// orange, purple, cyan, magenta) … </color>, and <size=N> … </size> (N in the text's units)
// style what they enclose and nest; a closing tag without an opening one, an unknown tag or a
// bad value is kept as literal text, as is everything with rich text off.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine::app::gl {

struct StyledChar {
  uint32_t codepoint = 0;
  bool bold = false;
  bool hasColor = false;
  Color color;
  float size = 0;  // 0: the text's own size
};

std::vector<uint32_t> DecodeUtf8(const std::string& s);
std::vector<StyledChar> ParseMarkup(const std::string& text, bool richText, bool bold);

}  // namespace engine::app::gl
