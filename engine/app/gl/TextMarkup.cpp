/*
 * Turns UTF-8 text into code points that each carry their own style. ParseMarkup decodes the whole
 * string first, then walks it once: a recognised tag changes the style stacks and produces no
 * character, and everything else is emitted with the styles on top of the stacks. Bad input is
 * never an error: broken bytes become U+FFFD and unrecognised tags stay as text.
 */
#include "engine/app/gl/TextMarkup.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

namespace engine::app::gl {

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = p[i];
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > n) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits; each continuation byte then adds six. C3 A9 gives 3,
    // then 3 * 64 + 0x29 = 0xE9.
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Also rejects overlong forms (C0 80 decodes to 0, below the two-byte minimum 0x80),
    // surrogates and values past the Unicode range.
    if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Skips one byte, not the whole sequence, so a good character right after a broken lead
      // survives: E2 41 gives U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

namespace {

bool ParseHexColor(const std::string& v, Color& out) {
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  for (size_t i = 1; i < v.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
  // Reads two hex digits as 0..1; the digits were checked above, so strtol cannot stop early.
  // "#ff8000" gives 1, 128/255 and 0, with alpha 1.
  auto byte = [&](size_t at) { return static_cast<float>(std::strtol(v.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
  out = Color(byte(1), byte(3), byte(5), v.size() == 9 ? byte(7) : 1.0f);
  return true;
}

bool ParseColor(const std::string& v, Color& out) {
  static const std::map<std::string, Color> names = {{"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
                                                     {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
                                                     {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
                                                     {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                     {"orange", {1, 0.65f, 0, 1}},    {"purple", {0.5f, 0, 0.5f, 1}},
                                                     {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}}};
  std::string s = v;
  // Strips one pair of matching quotes, so color="red" works like color=red; unmatched quotes stay
  // and the lookup fails.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  if (ParseHexColor(s, out)) return true;
  auto it = names.find(s);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

struct Style {
  bool bold;
  bool hasColor = false;
  Color color;
  float size = 0;
};

}  // namespace

std::vector<StyledChar> ParseMarkup(const std::string& text, bool richText, bool bold) {
  std::vector<uint32_t> cps = DecodeUtf8(text);
  std::vector<StyledChar> out;
  out.reserve(cps.size());
  // Stacks per tag kind, so tags nest; the base style sits at the bottom.
  std::vector<bool> boldStack{bold};
  // The flag is false only in the base entry, meaning no tag has set a colour.
  std::vector<std::pair<bool, Color>> colorStack{{false, Color()}};
  std::vector<float> sizeStack{0.0f};
  // Counted only so that a </i> without an opening tag stays literal; it never reaches the output.
  int italicDepth = 0;
  auto emit = [&](uint32_t cp) {
    StyledChar c;
    c.codepoint = cp;
    c.bold = boldStack.back();
    c.hasColor = colorStack.back().first;
    c.color = colorStack.back().second;
    c.size = sizeStack.back();
    out.push_back(c);
  };
  for (size_t i = 0; i < cps.size(); ++i) {
    if (richText && cps[i] == '<') {
      // The search for '>' gives up at another '<' or 64 positions on, so a lone '<' costs little
      // and cannot swallow a real tag after it: in "a < <b>x</b>" the first '<' is plain text.
      size_t close = i + 1;
      while (close < cps.size() && cps[close] != '>' && cps[close] != '<' && close - i < 64) ++close;
      if (close < cps.size() && cps[close] == '>') {
        std::string tag;
        bool ascii = true;
        for (size_t k = i + 1; k < close; ++k) {
          // The mask below could turn a foreign character into a tag letter (U+0162 becomes 'b'),
          // so such a tag is never interpreted.
          if (cps[k] >= 0x80) ascii = false;
          tag += static_cast<char>(cps[k] & 0x7F);
        }
        bool handled = false;
        if (ascii) {
          std::string name = tag, value;
          if (auto eq = tag.find('='); eq != std::string::npos) {
            name = tag.substr(0, eq);
            value = tag.substr(eq + 1);
          }
          Color c;
          if (name == "b" && value.empty()) {
            boldStack.push_back(true);
            handled = true;
          } else if (name == "/b" && boldStack.size() > 1) {
            // The size check keeps the base entry in place, since emit reads back() without
            // testing for empty.
            boldStack.pop_back();
            handled = true;
          } else if (name == "i" && value.empty()) {
            ++italicDepth;
            handled = true;
          } else if (name == "/i" && italicDepth > 0) {
            --italicDepth;
            handled = true;
          } else if (name == "color" && ParseColor(value, c)) {
            colorStack.push_back({true, c});
            handled = true;
          } else if (name == "/color" && colorStack.size() > 1) {
            colorStack.pop_back();
            handled = true;
          } else if (name == "size" && !value.empty()) {
            char* end = nullptr;
            float v = std::strtof(value.c_str(), &end);
            // The whole value must be a number: "12px" stops at 'p' and is refused, as are zero,
            // negative, infinite and NaN sizes.
            if (end && *end == '\0' && std::isfinite(v) && v > 0) {
              sizeStack.push_back(v);
              handled = true;
            }
          } else if (name == "/size" && sizeStack.size() > 1) {
            sizeStack.pop_back();
            handled = true;
          }
        }
        if (handled) {
          // Lands on the '>', and the loop's ++i steps past it.
          i = close;
          continue;
        }
      }
    }
    // For a refused tag only the '<' is emitted here; the rest of it follows as ordinary
    // characters.
    emit(cps[i]);
  }
  return out;
}

}  // namespace engine::app::gl
