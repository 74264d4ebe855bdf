/*
 * Reads a font file whole into memory, has stb_truetype parse it in place, and answers glyph
 * queries in em units. Load is the sole way to make a face, so an object that callers hold has
 * been parsed successfully. The parsed state points into the face's own byte buffer, so the two
 * live and die together, and the other methods only read them.
 */
#include "engine/app/gl/FontFace.h"

#include <stb_truetype.h>

#include <fstream>

namespace engine::app::gl {

// Kept out of the header so that files including it need not include stb_truetype.
struct FontFace::Info {
  stbtt_fontinfo font;
};

// Defined here because unique_ptr can delete Info only where the type is complete.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& file, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (why) *why = "font file '" + file + "' is missing";
    return nullptr;
  }
  std::unique_ptr<FontFace> f(new FontFace());
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    f->data_.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(f->data_.data()), size);
    if (!in) f->data_.clear();
  }
  f->file_ = file;
  f->info_ = std::make_unique<Info>();
  // A buffer under 12 bytes cannot hold the font header, so it is refused before stb reads it.
  int offset = f->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(f->data_.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&f->info_->font, f->data_.data(), offset)) {
    if (why) *why = "'" + file + "' is not a TrueType font";
    return nullptr;
  }
  f->emScale_ = stbtt_ScaleForMappingEmToPixels(&f->info_->font, 1.0f);
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&f->info_->font, &a, &d, &g);
  f->ascent_ = static_cast<float>(a) * f->emScale_;
  f->descent_ = static_cast<float>(d) * f->emScale_;
  f->lineGap_ = static_cast<float>(g) * f->emScale_;
  return f;
}

int FontFace::GlyphIndex(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
}

float FontFace::Advance(int glyph) const {
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &lsb);
  return static_cast<float>(advance) * emScale_;
}

float FontFace::Kerning(int a, int b) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->font, a, b)) * emScale_;
}

GlyphBitmap FontFace::Sdf(int glyph) const {
  GlyphBitmap out;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  const float scale = emScale_ * kSdfEm;
  // Each pixel of distance changes a byte by 128 / 5 = 25.6.
  unsigned char* bits = stbtt_GetGlyphSDF(&info_->font, scale, glyph, kSdfPadding, 128,
                                          128.0f / static_cast<float>(kSdfPadding), &w, &h, &xoff, &yoff);
  if (!bits) return out;
  out.width = w;
  out.height = h;
  out.pixels.assign(bits, bits + static_cast<size_t>(w) * h);
  stbtt_FreeSDF(bits, nullptr);
  out.left = static_cast<float>(xoff) / kSdfEm;
  // stb measures y downwards, hence the sign change.
  out.top = static_cast<float>(-yoff) / kSdfEm;
  return out;
}

}  // namespace engine::app::gl
