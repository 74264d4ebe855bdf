#pragma once
// FontFace: one TrueType font file read with stb_truetype: which code points it has, their
// metrics, and signed-distance bitmaps of their shapes.
//
// Metrics are in em units (1 = the font size), y up from the baseline. SDF bitmaps are made
// at kSdfEm pixels per em with kSdfPadding pixels of margin: a byte of 128 lies on the
// outline and values change by 128 / kSdfPadding per pixel of distance (larger inside), so
// the outline stays sharp when the bitmap is drawn larger or smaller.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::app::gl {

struct GlyphBitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // rows from the top down
  // Position of the bitmap's top-left corner relative to the pen on the baseline, in em.
  float left = 0, top = 0;
};

class FontFace {
 public:
  static constexpr float kSdfEm = 40.0f;
  static constexpr int kSdfPadding = 5;

  // Reads a .ttf/.otf (or the first face of a .ttc). nullptr (and *why) when the file is
  // missing or not a font.
  static std::unique_ptr<FontFace> Load(const std::string& file, std::string* why = nullptr);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& file() const { return file_; }
  // Glyph index of a code point (0: the font lacks it).
  int GlyphIndex(uint32_t codepoint) const;
  float Advance(int glyph) const;               // em
  float Kerning(int glyphA, int glyphB) const;  // em
  float ascent() const { return ascent_; }      // em above the baseline
  float descent() const { return descent_; }    // em below the baseline (negative)
  float lineGap() const { return lineGap_; }
  // The SDF bitmap of a glyph (empty for a glyph without a shape, such as space).
  GlyphBitmap Sdf(int glyph) const;

 private:
  FontFace() = default;
  struct Info;
  std::unique_ptr<Info> info_;
  std::vector<uint8_t> data_;
  std::string file_;
  float emScale_ = 1.0f;  // font units -> em
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.0f;
};

}  // namespace engine::app::gl
