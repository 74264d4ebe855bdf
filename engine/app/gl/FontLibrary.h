#pragma once
// FontLibrary: the fonts text is drawn with, and the atlas of their glyph shapes.
//
// Faces: regular "DejaVuSans.ttf" and bold "DejaVuSans-Bold.ttf" from the font folder
// (DefaultFontDir(): $DEADLINE_FONT_DIR when set, else the system's DejaVu folder), then any
// fallback fonts added with AddFallback (the first face that has a character draws it).
// - A missing regular font is logged once as an error; every character then draws as a box.
//   A missing bold font is logged once as a warning; bold text then uses the regular face.
// - A character no face has draws as a hollow box (logged once, naming the first such
//   character; later ones are counted in missingCount()).
//
// Atlas: one kAtlasSize x kAtlasSize single-channel bitmap of signed-distance glyphs (see
// FontFace), filled on demand. When it is full, new glyphs draw as boxes for the rest of the
// frame and BeginFrame() starts the atlas afresh (logged once). atlasVersion() changes with
// every change of the bitmap, so the renderer re-uploads it only then.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/gl/FontFace.h"

namespace engine::app::gl {

enum class FontStyle { Regular = 0, Bold = 1 };

struct GlyphInfo {
  float advance = 0;                               // em
  float left = 0, top = 0, width = 0, height = 0;  // em: the image's box from the pen, y up
  int ax = 0, ay = 0, aw = 0, ah = 0;              // atlas pixels (ay counts rows from the top)
  bool hasImage = false;                           // false for blank glyphs (space)
  bool box = false;                                // the stand-in for a missing character
  int face = -1, glyph = 0;                        // for kerning (-1: no face)
};

class FontLibrary {
 public:
  static constexpr int kAtlasSize = 2048;

  explicit FontLibrary(const std::string& fontDir = DefaultFontDir());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  static std::string DefaultFontDir();
  // Adds a fallback font file (nothing happens, with a warning, when it cannot be read).
  bool AddFallback(const std::string& file);

  GlyphInfo Glyph(uint32_t codepoint, FontStyle style);
  // Kerning between two glyphs of one face, in em (0 across faces).
  float Kerning(const GlyphInfo& a, const GlyphInfo& b) const;
  // Vertical metrics of the regular face (defaults without one), in em.
  float ascent() const;
  float descent() const;
  float lineHeight() const;

  bool hasRegularFace() const { return !faces_.empty() && faces_[0] != nullptr; }
  int missingCount() const { return missingCount_; }

  const std::vector<uint8_t>& atlas() const { return atlas_; }
  uint64_t atlasVersion() const { return atlasVersion_; }
  // The rows changed since the last call, [y0, y1) from the top (false when none).
  bool TakeDirtyRows(int& y0, int& y1);
  // Starts the atlas afresh if it filled up (call once per frame, before laying out text).
  void BeginFrame();

 private:
  GlyphInfo Make(uint32_t codepoint, FontStyle style);
  bool Place(int w, int h, int& x, int& y);
  void Blit(const std::vector<uint8_t>& pixels, int w, int h, int x, int y);
  GlyphInfo BoxGlyph();

  std::vector<std::unique_ptr<FontFace>> faces_;  // [0] regular, [1] bold, then fallbacks
  std::map<std::pair<uint32_t, int>, GlyphInfo> glyphs_;
  std::vector<uint8_t> atlas_;
  uint64_t atlasVersion_ = 1;
  int dirtyY0_ = 0, dirtyY1_ = kAtlasSize;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool full_ = false, fullLogged_ = false;
  bool missingLogged_ = false;
  int missingCount_ = 0;
  GlyphInfo box_;
  bool boxMade_ = false;
};

}  // namespace engine::app::gl
