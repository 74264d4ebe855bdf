#pragma once
// FontCoverage: which characters the game's fonts can draw, asked without a GL context (content
// checks, tools). It asks the renderer's own font setup (engine/app/gl/FontLibrary) of a font
// folder: the faces, their fallbacks (the system's CJK font natively), and the optional fonts
// fetched when a text needs them. A character is covered when some font of any style has it
// (bold text falls back to the regular faces); control characters need no font.
//
// GlyphCoverage is the question alone, so code that only asks it (the content checks) depends on
// this header, not on the renderer's library: whoever makes the FontCoverage links engine_app.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Utf8.h"

namespace engine::app {

namespace gl {
class FontLibrary;
}

class GlyphCoverage {
 public:
  virtual ~GlyphCoverage() = default;
  // False when the fonts have no regular face (then every character is a box).
  virtual bool HasFonts() const = 0;
  virtual bool CanDraw(uint32_t codepoint) = 0;
  // Where the fonts are, for messages.
  virtual std::string FontDir() const = 0;

  // The characters of a UTF-8 text that no font can draw, each once, in order of first appearance
  // (malformed byte sequences are skipped).
  std::vector<uint32_t> Lacking(const std::string& utf8) {
    std::vector<uint32_t> out;
    for (const std::string& c : utf8::Split(utf8)) {
      uint32_t cp = static_cast<uint32_t>(utf8::Decode(c));
      if (std::find(out.begin(), out.end(), cp) == out.end() && !CanDraw(cp)) out.push_back(cp);
    }
    return out;
  }
};

class FontCoverage final : public GlyphCoverage {
 public:
  // The fonts of `fontDir` (empty: the folder the renderer uses, DEADLINE_FONT_DIR or the system's).
  explicit FontCoverage(const std::string& fontDir = "");
  ~FontCoverage() override;
  FontCoverage(const FontCoverage&) = delete;
  FontCoverage& operator=(const FontCoverage&) = delete;

  bool HasFonts() const override;
  bool CanDraw(uint32_t codepoint) override;
  std::string FontDir() const override { return dir_; }

 private:
  std::string dir_;
  std::unique_ptr<gl::FontLibrary> fonts_;
};

// "U+677E" (four hex digits at least).
inline std::string CodePointName(uint32_t codepoint) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  int shift = 12;
  while (shift < 28 && (codepoint >> (shift + 4)) != 0) shift += 4;
  for (; shift >= 0; shift -= 4) s += digits[(codepoint >> shift) & 0xF];
  return "U+" + s;
}

// The UTF-8 encoding of a code point (U+FFFD for a surrogate or a value past Unicode).
inline std::string EncodeUtf8(uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  std::string s;
  auto byte = [&s](uint32_t b) { s += static_cast<char>(b); };
  if (cp < 0x80) {
    byte(cp);
  } else if (cp < 0x800) {
    byte(0xC0 | (cp >> 6));
    byte(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    byte(0xE0 | (cp >> 12));
    byte(0x80 | ((cp >> 6) & 0x3F));
    byte(0x80 | (cp & 0x3F));
  } else {
    byte(0xF0 | (cp >> 18));
    byte(0x80 | ((cp >> 12) & 0x3F));
    byte(0x80 | ((cp >> 6) & 0x3F));
    byte(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace engine::app
