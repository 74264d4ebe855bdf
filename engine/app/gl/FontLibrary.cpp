#include "engine/app/gl/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine::app::gl {
namespace {

std::string Hex(uint32_t cp) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) s += digits[(cp >> shift) & 0xF];
  return "U+" + s;
}

// Signed distance from p to an axis-aligned box (negative inside).
float BoxDistance(float px, float py, float cx, float cy, float hx, float hy) {
  float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f);
}

}  // namespace

std::string FontLibrary::DefaultFontDir() {
  if (const char* env = std::getenv("DEADLINE_FONT_DIR"); env && *env) return env;
  return "/usr/share/fonts/truetype/dejavu";
}

FontLibrary::FontLibrary(const std::string& fontDir) : atlas_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {
  namespace fs = std::filesystem;
  std::string why;
  faces_.push_back(FontFace::Load((fs::path(fontDir) / "DejaVuSans.ttf").string(), &why));
  if (!faces_[0]) Log::Error("[Render] regular font unavailable (" + why + "): text is drawn as boxes");
  faces_.push_back(FontFace::Load((fs::path(fontDir) / "DejaVuSans-Bold.ttf").string(), &why));
  if (!faces_[1] && faces_[0])
    Log::Warning("[Render] bold font unavailable (" + why + "): bold text uses the regular font");
}

FontLibrary::~FontLibrary() = default;

bool FontLibrary::AddFallback(const std::string& file) {
  std::string why;
  auto face = FontFace::Load(file, &why);
  if (!face) {
    Log::Warning("[Render] fallback font not added: " + why);
    return false;
  }
  faces_.push_back(std::move(face));
  // Characters drawn as boxes so far may now have a shape.
  for (auto it = glyphs_.begin(); it != glyphs_.end();) it = it->second.box ? glyphs_.erase(it) : std::next(it);
  return true;
}

float FontLibrary::ascent() const { return hasRegularFace() ? faces_[0]->ascent() : 0.93f; }
float FontLibrary::descent() const { return hasRegularFace() ? faces_[0]->descent() : -0.24f; }
float FontLibrary::lineHeight() const {
  return hasRegularFace() ? faces_[0]->ascent() - faces_[0]->descent() + faces_[0]->lineGap() : 1.17f;
}

float FontLibrary::Kerning(const GlyphInfo& a, const GlyphInfo& b) const {
  if (a.face < 0 || a.face != b.face || !faces_[a.face]) return 0.0f;
  return faces_[a.face]->Kerning(a.glyph, b.glyph);
}

void FontLibrary::BeginFrame() {
  if (!full_) return;
  if (!fullLogged_) {
    fullLogged_ = true;
    Log::Warning("[Render] the glyph atlas filled up: it is rebuilt");
  }
  std::fill(atlas_.begin(), atlas_.end(), 0);
  glyphs_.clear();
  boxMade_ = false;
  penX_ = penY_ = 1;
  rowHeight_ = 0;
  full_ = false;
  ++atlasVersion_;
  dirtyY0_ = 0;
  dirtyY1_ = kAtlasSize;
}

bool FontLibrary::TakeDirtyRows(int& y0, int& y1) {
  if (dirtyY1_ <= dirtyY0_) return false;
  y0 = dirtyY0_;
  y1 = dirtyY1_;
  dirtyY0_ = kAtlasSize;
  dirtyY1_ = 0;
  return true;
}

GlyphInfo FontLibrary::Glyph(uint32_t codepoint, FontStyle style) {
  auto it = glyphs_.find({codepoint, static_cast<int>(style)});
  if (it != glyphs_.end()) return it->second;
  return Make(codepoint, style);
}

GlyphInfo FontLibrary::Make(uint32_t codepoint, FontStyle style) {
  // Faces to try: the style's own, the regular one, then the fallbacks.
  std::vector<int> order;
  int own = style == FontStyle::Bold && faces_.size() > 1 && faces_[1] ? 1 : 0;
  order.push_back(own);
  if (own != 0) order.push_back(0);
  for (int i = 2; i < static_cast<int>(faces_.size()); ++i) order.push_back(i);

  GlyphInfo info;
  bool found = false;
  for (int f : order) {
    if (!faces_[f]) continue;
    int g = faces_[f]->GlyphIndex(codepoint);
    if (g == 0) continue;
    found = true;
    info.face = f;
    info.glyph = g;
    info.advance = faces_[f]->Advance(g);
    GlyphBitmap bmp = faces_[f]->Sdf(g);
    if (bmp.width > 0 && bmp.height > 0) {
      int x = 0, y = 0;
      if (!Place(bmp.width, bmp.height, x, y)) {
        return BoxGlyph();  // not cached: tried again after the atlas is rebuilt
      }
      Blit(bmp.pixels, bmp.width, bmp.height, x, y);
      info.hasImage = true;
      info.ax = x;
      info.ay = y;
      info.aw = bmp.width;
      info.ah = bmp.height;
      info.left = bmp.left;
      info.top = bmp.top;
      info.width = static_cast<float>(bmp.width) / FontFace::kSdfEm;
      info.height = static_cast<float>(bmp.height) / FontFace::kSdfEm;
    }
    break;
  }
  if (!found) {
    bool control = codepoint < 0x20;
    if (!control) {
      ++missingCount_;
      if (!missingLogged_ && hasRegularFace()) {
        missingLogged_ = true;
        Log::Warning("[Render] no font has character " + Hex(codepoint) +
                     ": drawn as a box (further missing characters are not logged)");
      }
    }
    info = control ? GlyphInfo{} : BoxGlyph();
  }
  return glyphs_[{codepoint, static_cast<int>(style)}] = info;
}

GlyphInfo FontLibrary::BoxGlyph() {
  if (boxMade_) return box_;
  // A hollow rectangle 0.5 em wide and 0.7 em tall with a 0.07 em stroke, as a distance field.
  const float em = FontFace::kSdfEm;
  const int pad = FontFace::kSdfPadding;
  const float bw = 0.5f * em, bh = 0.7f * em, stroke = 0.07f * em;
  const int w = static_cast<int>(std::ceil(bw)) + 2 * pad, h = static_cast<int>(std::ceil(bh)) + 2 * pad;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h);
  const float cx = w * 0.5f, cy = h * 0.5f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float sx = x + 0.5f, sy = y + 0.5f;
      float outer = BoxDistance(sx, sy, cx, cy, bw * 0.5f, bh * 0.5f);
      float inner = BoxDistance(sx, sy, cx, cy, bw * 0.5f - stroke, bh * 0.5f - stroke);
      float d = std::max(outer, -inner);  // negative inside the stroke
      float v = 128.0f - d * (128.0f / pad);
      px[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
    }
  GlyphInfo b;
  b.box = true;
  b.advance = 0.6f;
  b.width = static_cast<float>(w) / em;
  b.height = static_cast<float>(h) / em;
  b.left = 0.05f - static_cast<float>(pad) / em;
  b.top = 0.7f + static_cast<float>(pad) / em;
  int x = 0, y = 0;
  if (Place(w, h, x, y)) {
    Blit(px, w, h, x, y);
    b.hasImage = true;
    b.ax = x;
    b.ay = y;
    b.aw = w;
    b.ah = h;
    box_ = b;
    boxMade_ = true;
  }
  return b;
}

bool FontLibrary::Place(int w, int h, int& x, int& y) {
  if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
  if (penX_ + w + 1 > kAtlasSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + h + 1 > kAtlasSize) {
    full_ = true;
    return false;
  }
  x = penX_;
  y = penY_;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

void FontLibrary::Blit(const std::vector<uint8_t>& pixels, int w, int h, int x, int y) {
  for (int row = 0; row < h; ++row)
    std::copy_n(pixels.data() + static_cast<size_t>(row) * w, w,
                atlas_.data() + static_cast<size_t>(y + row) * kAtlasSize + x);
  ++atlasVersion_;
  dirtyY0_ = std::min(dirtyY0_, y);
  dirtyY1_ = std::max(dirtyY1_, y + h);
}

}  // namespace engine::app::gl
