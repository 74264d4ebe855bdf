#pragma once
// FontLibrary: the fonts text is drawn with, and the atlas of their glyph shapes.
//
// Faces: regular "DejaVuSans.ttf" and bold "DejaVuSans-Bold.ttf" from the font folder
// (DefaultFontDir(): $DEADLINE_FONT_DIR when set, else the system's DejaVu folder), then any
// fallback fonts added with AddFallback (the first face that has a character draws it).
// - A missing regular font is logged once as an error; every character then draws as a box.
//   A missing bold font is logged once as a warning; bold text then uses the regular face.
// - A character no face has draws as a hollow box (logged once, naming the first such
//   character; later ones are counted in missingCount(), each character and style once).
//
// Optional fonts: large fonts (other scripts) that are not loaded, nor even present, until a
// text needs them. The font folder's optional-fonts.json (kOptionalFontsManifest) lists them:
//   {"fonts": [{"file": "optional/DejaVuSans.ttf", "url": "fonts/DejaVuSans.ttf",
//               "style": "regular", "ranges": [[880, 1023], [1024, 1119]]}, ...]}
// - file: where the font is (or is put), relative to the font folder; url: where it is fetched
//   from (FileFetch: on the web an address, relative ones from the page; natively a file,
//   relative ones from the font folder); without url, the file itself (natively: already in
//   place). style: "regular" (the default) or "bold"; ranges: the code points it is fetched
//   for, inclusive pairs.
// - When a character no loaded face has lies in an optional font's ranges, that font is fetched
//   (once per library, and once per file in the process: see FileFetch) and the character draws
//   as a box meanwhile, neither logged nor counted as missing. When the font arrives (polled in
//   BeginFrame) it becomes a fallback of its style and the cached boxes are dropped, so the next
//   layout draws ink. A font that cannot be fetched or read is logged once (its characters stay
//   boxes); a character no font covers is a missing character as above.
// - A missing manifest means no optional fonts (silently); a broken one, or a broken entry, is
//   logged once and left out.
//
// Lazy fallbacks: fonts already on this machine (or in the font folder) that are read only the
// first time a character the loaded faces lack is needed, at once, so that character draws as
// ink in the same layout (no box meanwhile); they then count as fallbacks of their style.
// - The system font folder (kSystemFontDir, the native default) brings the system's CJK font
//   (kSystemCjkFont) as one, for every character: Chinese and Japanese text draws from it. Other
//   folders (DEADLINE_FONT_DIR, the web bundle's) bring only what their manifest lists.
// - The manifest's "fallbacks" list names fonts of the folder:
//     {"fallbacks": [{"file": "DroidSansFallbackFull.ttf", "style": "regular", "ranges": [...]}]}
//   with file relative to the folder, style as above, and ranges (optional: without them, any
//   character the loaded faces lack) the code points it is read for. They are tried before the
//   optional fonts are fetched. A lazy fallback that cannot be read is logged once.
//
// Coverage: CanDraw says whether some font of the library can draw a character (of any style:
// bold text falls back to the regular faces). It reads the lazy fallbacks it needs; natively it
// opens the optional fonts' files to look (they are files on this machine), on the web it takes
// the manifest's ranges as they are (made from the fonts themselves).
//
// Fallback order: for regular text the regular face, then the regular fallbacks, then the bold
// ones; for bold text the bold face, the bold fallbacks, the regular face, the regular
// fallbacks. An optional font of the text's style is preferred: a bold character is fetched
// from the bold optional font, and drawn from a loaded regular one (a stand-in) until the bold
// one arrives; a fallback added later replaces the stand-ins drawn so far for its style.
//
// Atlas: one kAtlasSize x kAtlasSize single-channel bitmap of signed-distance glyphs (see
// FontFace), filled on demand. When it is full, new glyphs draw as boxes for the rest of the
// frame and BeginFrame() starts the atlas afresh (logged once). atlasVersion() changes with
// every change of the bitmap, so the renderer re-uploads it only then.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/gl/FontFace.h"

namespace engine {
class FileFetcher;
}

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
  static constexpr const char* kOptionalFontsManifest = "optional-fonts.json";
  static constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu";
  static constexpr const char* kSystemCjkFont = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

  // Optional fonts are fetched with `fetcher` (the process's shared one when null).
  explicit FontLibrary(const std::string& fontDir = DefaultFontDir(), FileFetcher* fetcher = nullptr);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  static std::string DefaultFontDir();
  // Adds a fallback font file (nothing happens, with a warning, when it cannot be read).
  bool AddFallback(const std::string& file, FontStyle style = FontStyle::Regular);

  GlyphInfo Glyph(uint32_t codepoint, FontStyle style);
  // Kerning between two glyphs of one face, in em (0 across faces).
  float Kerning(const GlyphInfo& a, const GlyphInfo& b) const;
  // Vertical metrics of the regular face (defaults without one), in em.
  float ascent() const;
  float descent() const;
  float lineHeight() const;

  bool hasRegularFace() const { return !faces_.empty() && faces_[0] != nullptr; }
  int missingCount() const { return missingCount_; }
  // Optional fonts of the manifest, and how many of them are being fetched or have arrived.
  int optionalFontCount() const { return static_cast<int>(optional_.size()); }
  int optionalFontsFetching() const;
  int optionalFontsLoaded() const;
  // Lazy fallbacks (see above), and how many of them have been read.
  int lazyFallbackCount() const { return static_cast<int>(lazy_.size()); }
  int lazyFallbacksLoaded() const;
  // Whether some font can draw the character (control characters need none: true).
  bool CanDraw(uint32_t codepoint);

  const std::vector<uint8_t>& atlas() const { return atlas_; }
  uint64_t atlasVersion() const { return atlasVersion_; }
  // The rows changed since the last call, [y0, y1) from the top (false when none).
  bool TakeDirtyRows(int& y0, int& y1);
  // Takes the optional fonts that have arrived (polling the fetcher), and starts the atlas
  // afresh if it filled up (call once per frame, before laying out text).
  void BeginFrame();

 private:
  struct OptionalFont {
    enum class State { Absent, Fetching, Loaded, Failed };
    std::string file;  // full path
    std::string url;
    FontStyle style = FontStyle::Regular;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // inclusive, sorted
    State state = State::Absent;
    bool Covers(uint32_t codepoint) const;
  };
  struct LazyFont {
    enum class State { Absent, Loaded, Failed };
    std::string file;  // full path
    FontStyle style = FontStyle::Regular;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // inclusive, sorted; empty: every character
    State state = State::Absent;
  };
  void ReadManifest(const std::string& fontDir);
  // Reads the lazy fallbacks that may have the character; true when one was added.
  bool LoadLazy(uint32_t codepoint);
  bool LoadedFacesHave(uint32_t codepoint) const;
  // Starts fetching the optional fonts that cover the character (those of its style, else, unless
  // ownStyleOnly, of the other); true when one is on its way.
  bool AwaitOptional(uint32_t codepoint, FontStyle style, bool ownStyleOnly);
  void OptionalArrived(size_t index, bool ok, const std::string& error);
  void AddFace(std::unique_ptr<FontFace> face, FontStyle style);
  GlyphInfo Make(uint32_t codepoint, FontStyle style);
  bool Place(int w, int h, int& x, int& y);
  void Blit(const std::vector<uint8_t>& pixels, int w, int h, int x, int y);
  GlyphInfo BoxGlyph();

  std::vector<std::unique_ptr<FontFace>> faces_;  // [0] regular, [1] bold, then fallbacks
  std::vector<FontStyle> faceStyles_;             // one per face
  std::vector<OptionalFont> optional_;
  std::vector<LazyFont> lazy_;
  std::map<std::string, std::unique_ptr<FontFace>> probes_;  // optional fonts opened by CanDraw (natively)
  FileFetcher* fetcher_ = nullptr;
  std::shared_ptr<FontLibrary*> self_;  // completions of fetches find the library through it
  std::map<std::pair<uint32_t, int>, GlyphInfo> glyphs_;
  std::vector<uint8_t> atlas_;
  uint64_t atlasVersion_ = 1;
  int dirtyY0_ = 0, dirtyY1_ = kAtlasSize;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool full_ = false, fullLogged_ = false;
  bool missingLogged_ = false;
  int missingCount_ = 0;
  std::set<std::pair<uint32_t, int>> counted_;  // missing characters counted (once each, per style)
  GlyphInfo box_;
  bool boxMade_ = false;
};

}  // namespace engine::app::gl
