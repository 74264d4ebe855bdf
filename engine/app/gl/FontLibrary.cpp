/*
 * Turns a character and style into a glyph with metrics and a place in the atlas, making it on
 * first request and caching it afterwards. A miss goes through the loaded faces, then the lazy
 * fallbacks, which are read at once, then the optional fonts, whose fetches finish later; a box
 * stands in when nothing has the character. Each new face discards the cached glyphs it might
 * improve, so they are made again on the next request. BeginFrame must run before layout, since it
 * can empty the cache and the atlas that earlier glyphs point into.
 */
#include "engine/app/gl/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/FileFetch.h"
#include "engine/core/Log.h"

namespace engine::app::gl {
namespace {

// Writes four digits up to U+FFFF and six above it, so 0x41 gives U+0041 and 0x1F600 gives
// U+01F600.
std::string Hex(uint32_t cp) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) s += digits[(cp >> shift) & 0xF];
  return "U+" + s;
}

// Signed distance from p to an axis-aligned box (negative inside).
float BoxDistance(float px, float py, float cx, float cy, float hx, float hy) {
  // qx and qy are the distances beyond the box's sides, negative within them. A point 3 past one
  // side and 4 past the other is 5 from the corner; inside, the less negative of the two is the
  // distance to the nearest side.
  float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f);
}

using Ranges = std::vector<std::pair<uint32_t, uint32_t>>;

// Examines just the last range that starts at or before the code point, so the list must be
// sorted. With [880, 1023] and [1024, 1119], code point 1023 stops the search at the second range
// and is tested against the end of the first.
bool InRanges(const Ranges& ranges, uint32_t codepoint) {
  auto it = std::upper_bound(ranges.begin(), ranges.end(), codepoint,
                             [](uint32_t cp, const std::pair<uint32_t, uint32_t>& r) { return cp < r.first; });
  return it != ranges.begin() && codepoint <= std::prev(it)->second;
}

// A manifest entry's "ranges": inclusive pairs of code points, sorted (false when malformed).
bool ParseRanges(const nlohmann::json& entry, Ranges& out) {
  // On failure `out` may hold the pairs read so far, so callers drop the whole entry. An empty
  // array passes here; callers test for it themselves.
  if (!entry.contains("ranges") || !entry["ranges"].is_array()) return false;
  for (const nlohmann::json& r : entry["ranges"]) {
    if (!r.is_array() || r.size() != 2 || !r[0].is_number_unsigned() || !r[1].is_number_unsigned() ||
        r[0].get<uint64_t>() > r[1].get<uint64_t>() || r[1].get<uint64_t>() > 0x10FFFF)
      return false;
    out.emplace_back(r[0].get<uint32_t>(), r[1].get<uint32_t>());
  }
  std::sort(out.begin(), out.end());
  return true;
}

// A manifest entry's "style" (regular when absent; false when it is neither).
bool ParseStyle(const nlohmann::json& entry, FontStyle& style, std::string& name) {
  // A style that is not a string also counts as regular. The name is filled in even on failure
  // because the caller's warning quotes it.
  name = entry.contains("style") && entry["style"].is_string() ? entry["style"].get<std::string>() : "regular";
  if (name != "regular" && name != "bold") return false;
  style = name == "bold" ? FontStyle::Bold : FontStyle::Regular;
  return true;
}

#ifndef __EMSCRIPTEN__
// Compares the paths as text after normalising them and dropping trailing slashes; the disk is not
// consulted, so a symbolic link to the folder counts as different.
bool SameFolder(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  auto norm = [](const std::string& p) {
    std::string s = fs::path(p).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  };
  return norm(a) == norm(b);
}
#endif

}  // namespace

std::string FontLibrary::DefaultFontDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("DEADLINE_FONT_DIR"); env && *env) return env;
  return kSystemFontDir;
}

FontLibrary::FontLibrary(const std::string& fontDir, FileFetcher* fetcher)
    : fetcher_(fetcher ? fetcher : &FileFetcher::Shared()),
      self_(std::make_shared<FontLibrary*>(this)),
      atlas_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {
  namespace fs = std::filesystem;
  std::string why;
  // The result is stored even when null, because slots 0 and 1 are addressed by number elsewhere:
  // fallbacks must start at index 2.
  faces_.push_back(FontFace::Load((fs::path(fontDir) / "DejaVuSans.ttf").string(), &why));
  if (!faces_[0]) Log::Error("[Render] regular font unavailable (" + why + "): text is drawn as boxes");
  faces_.push_back(FontFace::Load((fs::path(fontDir) / "DejaVuSans-Bold.ttf").string(), &why));
  if (!faces_[1] && faces_[0])
    Log::Warning("[Render] bold font unavailable (" + why + "): bold text uses the regular font");
  faceStyles_ = {FontStyle::Regular, FontStyle::Bold};
#ifndef __EMSCRIPTEN__
  // Empty ranges make this font a candidate for every character. Being added before the manifest
  // is read, it is also tried before the manifest's own fallbacks.
  if (SameFolder(fontDir, kSystemFontDir)) lazy_.push_back({kSystemCjkFont, FontStyle::Regular, {}});
#endif
  ReadManifest(fontDir);
}

// A fetch may finish after the library is gone; its completion then finds the weak pointer expired
// or this pointer null, and does nothing.
FontLibrary::~FontLibrary() { *self_ = nullptr; }

bool FontLibrary::AddFallback(const std::string& file, FontStyle style) {
  std::string why;
  auto face = FontFace::Load(file, &why);
  if (!face) {
    Log::Warning("[Render] fallback font not added: " + why);
    return false;
  }
  AddFace(std::move(face), style);
  return true;
}

// Both vectors grow together, as a face's index is also the index of its style. Erased glyphs are
// made anew by Make when next asked for, while their old atlas pixels stay occupied until the
// atlas is restarted.
void FontLibrary::AddFace(std::unique_ptr<FontFace> face, FontStyle style) {
  faces_.push_back(std::move(face));
  faceStyles_.push_back(style);
  // Characters drawn as boxes so far may now have a shape, and characters of this style drawn
  // from a face of the other style may now have their own.
  for (auto it = glyphs_.begin(); it != glyphs_.end();) {
    const GlyphInfo& g = it->second;
    bool standIn = it->first.second == static_cast<int>(style) && g.face >= 0 && faceStyles_[g.face] != style;
    it = g.box || standIn ? glyphs_.erase(it) : std::next(it);
  }
}

bool FontLibrary::OptionalFont::Covers(uint32_t codepoint) const { return InRanges(ranges, codepoint); }

void FontLibrary::ReadManifest(const std::string& fontDir) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(fontDir) / kOptionalFontsManifest;
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  const std::string where = "[Render] " + path.string();
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
  // catches.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!in || doc.is_discarded() || !doc.is_object() || (!doc.contains("fonts") && !doc.contains("fallbacks")) ||
      (doc.contains("fonts") && !doc["fonts"].is_array()) ||
      (doc.contains("fallbacks") && !doc["fallbacks"].is_array())) {
    Log::Warning(where +
                 ": not a list of optional fonts (an object with a \"fonts\" or \"fallbacks\" array): none are used");
    return;
  }
  int index = -1;
  for (const nlohmann::json& entry : doc.value("fallbacks", nlohmann::json::array())) {
    // Counted before any check, so the number in a warning is the entry's position in the file,
    // left-out entries included.
    ++index;
    const std::string at = where + ": fallback " + std::to_string(index);
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string() ||
        entry["file"].get<std::string>().empty()) {
      Log::Warning(at + " has no \"file\": left out");
      continue;
    }
    const std::string file = entry["file"].get<std::string>();
    LazyFont font;
    font.file = (fs::path(fontDir) / file).lexically_normal().string();
    std::string style;
    if (!ParseStyle(entry, font.style, style)) {
      Log::Warning(at + " (" + file + "): style '" + style + "' is neither regular nor bold: left out");
      continue;
    }
    // Ranges may be absent here, which means every character, but a list that is present must be
    // valid and not empty; otherwise a mistyped list would silently widen to everything.
    if (entry.contains("ranges") && (!ParseRanges(entry, font.ranges) || font.ranges.empty())) {
      Log::Warning(at + " (" + file + "): \"ranges\" must be pairs [first, last] of code points: left out");
      continue;
    }
    lazy_.push_back(std::move(font));
  }
  index = -1;
  if (!doc.contains("fonts")) return;
  for (const nlohmann::json& entry : doc["fonts"]) {
    ++index;
    const std::string at = where + ": font " + std::to_string(index);
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string() ||
        entry["file"].get<std::string>().empty()) {
      Log::Warning(at + " has no \"file\": left out");
      continue;
    }
    OptionalFont font;
    const std::string file = entry["file"].get<std::string>();
    font.file = (fs::path(fontDir) / file).lexically_normal().string();
    // Checked first because value() below throws when the key holds another type.
    if (entry.contains("url") && !entry["url"].is_string()) {
      Log::Warning(at + " (" + file + "): \"url\" is not a string: left out");
      continue;
    }
    std::string url = entry.value("url", std::string());
#ifdef __EMSCRIPTEN__
    font.url = url.empty() ? font.file : url;
#else
    // Joining leaves an absolute path as it is, so only relative ones are placed under the font
    // folder.
    font.url = url.empty() ? font.file : (fs::path(fontDir) / url).lexically_normal().string();
#endif
    std::string style;
    if (!ParseStyle(entry, font.style, style)) {
      Log::Warning(at + " (" + file + "): style '" + style + "' is neither regular nor bold: left out");
      continue;
    }
    // Ranges are required here, unlike for fallbacks: they alone decide which characters start the
    // fetch.
    if (!ParseRanges(entry, font.ranges) || font.ranges.empty()) {
      Log::Warning(at + " (" + file + "): \"ranges\" must be pairs [first, last] of code points: left out");
      continue;
    }
    optional_.push_back(std::move(font));
  }
}

int FontLibrary::optionalFontsFetching() const {
  return static_cast<int>(std::count_if(optional_.begin(), optional_.end(), [](const OptionalFont& f) {
    return f.state == OptionalFont::State::Fetching;
  }));
}

int FontLibrary::optionalFontsLoaded() const {
  return static_cast<int>(std::count_if(optional_.begin(), optional_.end(),
                                        [](const OptionalFont& f) { return f.state == OptionalFont::State::Loaded; }));
}

int FontLibrary::lazyFallbacksLoaded() const {
  return static_cast<int>(
      std::count_if(lazy_.begin(), lazy_.end(), [](const LazyFont& f) { return f.state == LazyFont::State::Loaded; }));
}

// Reads every untried font that may have the character, not just the first. True means that a face
// was added, not that it has the character, so callers look again. Each font leaves the Absent
// state on its first try, so it is neither read nor warned about twice.
bool FontLibrary::LoadLazy(uint32_t codepoint) {
  bool added = false;
  for (LazyFont& f : lazy_) {
    if (f.state != LazyFont::State::Absent || (!f.ranges.empty() && !InRanges(f.ranges, codepoint))) continue;
    std::string why;
    if (auto face = FontFace::Load(f.file, &why)) {
      f.state = LazyFont::State::Loaded;
      AddFace(std::move(face), f.style);
      added = true;
    } else {
      f.state = LazyFont::State::Failed;
      Log::Warning("[Render] fallback font " + f.file + " unavailable (" + why +
                   "): its characters are drawn as boxes");
    }
  }
  return added;
}

bool FontLibrary::LoadedFacesHave(uint32_t codepoint) const {
  return std::any_of(faces_.begin(), faces_.end(),
                     [&](const std::unique_ptr<FontFace>& f) { return f && f->GlyphIndex(codepoint) != 0; });
}

// Goes from cheap to costly: loaded faces, then lazy fallbacks, which stay loaded afterwards, then
// optional fonts. No fetch is started, so asking about a text does not download anything.
bool FontLibrary::CanDraw(uint32_t codepoint) {
  if (codepoint < 0x20) return true;
  if (LoadedFacesHave(codepoint)) return true;
  if (LoadLazy(codepoint) && LoadedFacesHave(codepoint)) return true;
  for (const OptionalFont& f : optional_) {
    if (f.state == OptionalFont::State::Loaded || f.state == OptionalFont::State::Failed || !f.Covers(codepoint))
      continue;  // a loaded one is among the faces
#ifdef __EMSCRIPTEN__
    return true;
#else
    std::error_code ec;
    // A copy already in place is preferred to the source it would be fetched from.
    const std::string& source = std::filesystem::exists(f.file, ec) ? f.file : f.url;
    // A failed load is remembered as null, so the file is not opened again for each character.
    // These faces stay apart from faces_, so looking into a font does not change what text is
    // drawn with.
    auto [it, fresh] = probes_.try_emplace(source);
    if (fresh) it->second = FontFace::Load(source);
    if (it->second && it->second->GlyphIndex(codepoint) != 0) return true;
#endif
  }
  return false;
}

// Starts a fetch for each matching font still Absent, and reports true also when one was already
// under way. Loaded and failed fonts do not count, so a character they were meant to cover can end
// up as missing.
bool FontLibrary::AwaitOptional(uint32_t codepoint, FontStyle style, bool ownStyleOnly) {
  // The fonts of the text's style that cover the character and may still come; only when there
  // is none (and a stand-in is welcome), those of the other style.
  auto waitable = [&](const OptionalFont& f, FontStyle s) {
    return f.style == s && f.Covers(codepoint) &&
           (f.state == OptionalFont::State::Absent || f.state == OptionalFont::State::Fetching);
  };
  FontStyle other = style == FontStyle::Bold ? FontStyle::Regular : FontStyle::Bold;
  bool own = std::any_of(optional_.begin(), optional_.end(), [&](const OptionalFont& f) { return waitable(f, style); });
  if (!own && ownStyleOnly) return false;
  FontStyle wanted = own ? style : other;
  bool awaited = false;
  for (size_t i = 0; i < optional_.size(); ++i) {
    OptionalFont& f = optional_[i];
    if (!waitable(f, wanted)) continue;
    awaited = true;
    if (f.state != OptionalFont::State::Absent) continue;
    // Set before the fetch starts, so that further characters do not request the file again and
    // the completion finds the state OptionalArrived insists on.
    f.state = OptionalFont::State::Fetching;
    std::weak_ptr<FontLibrary*> self = self_;
    // The completion holds a weak pointer and an index, so it neither keeps the library alive nor
    // refers to it directly.
    fetcher_->Fetch(f.url, f.file, [self, i](bool ok, const std::string& error) {
      if (auto lib = self.lock(); lib && *lib) (*lib)->OptionalArrived(i, ok, error);
    });
  }
  return awaited;
}

void FontLibrary::OptionalArrived(size_t index, bool ok, const std::string& error) {
  OptionalFont& f = optional_[index];
  // Only a fetch in progress can complete, so a repeated completion cannot add the face twice.
  if (f.state != OptionalFont::State::Fetching) return;
  std::string why = error;
  if (ok) {
    // A file that arrives but cannot be parsed falls through to the failure below, with the
    // parser's reason in place of the fetch error.
    if (auto face = FontFace::Load(f.file, &why)) {
      f.state = OptionalFont::State::Loaded;
      AddFace(std::move(face), f.style);
      return;
    }
  }
  f.state = OptionalFont::State::Failed;
  Log::Warning("[Render] optional font " + f.file + " unavailable (" + why + "): its characters are drawn as boxes");
}

float FontLibrary::ascent() const { return hasRegularFace() ? faces_[0]->ascent() : 0.93f; }
float FontLibrary::descent() const { return hasRegularFace() ? faces_[0]->descent() : -0.24f; }
float FontLibrary::lineHeight() const {
  // Descent is negative, so subtracting it adds: the default is 0.93 + 0.24 = 1.17, with no line
  // gap.
  return hasRegularFace() ? faces_[0]->ascent() - faces_[0]->descent() + faces_[0]->lineGap() : 1.17f;
}

// Glyph numbers have meaning only within their own face. Boxes and control characters carry face
// -1 and so get no kerning.
float FontLibrary::Kerning(const GlyphInfo& a, const GlyphInfo& b) const {
  if (a.face < 0 || a.face != b.face || !faces_[a.face]) return 0.0f;
  return faces_[a.face]->Kerning(a.glyph, b.glyph);
}

void FontLibrary::BeginFrame() {
  // Polled before the atlas check; fonts that have arrived are added here, between frames, rather
  // than in the middle of a layout.
  fetcher_->Poll();
  if (!full_) return;
  if (!fullLogged_) {
    fullLogged_ = true;
    Log::Warning("[Render] the glyph atlas filled up: it is rebuilt");
  }
  std::fill(atlas_.begin(), atlas_.end(), 0);
  // Cached glyphs hold positions in the old atlas, so they go together with its pixels, and the
  // box must be drawn again too. The set of counted missing characters is kept, so remaking them
  // does not count them twice.
  glyphs_.clear();
  boxMade_ = false;
  penX_ = penY_ = 1;
  rowHeight_ = 0;
  full_ = false;
  ++atlasVersion_;
  // The whole bitmap is marked changed, so that the cleared areas are uploaded as well.
  dirtyY0_ = 0;
  dirtyY1_ = kAtlasSize;
}

// The changes are kept as one span: glyphs written to rows 10-20 and 100-130 give [10, 130).
// Taking it leaves an inverted span, y0 at the bottom and y1 at 0, which the min and max in Blit
// replace with the next glyph's rows.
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
  // Faces to try: the style's own and its fallbacks, then the other style's (bold text without
  // a bold face is drawn from the regular ones).
  std::vector<int> order;
  const int count = static_cast<int>(faces_.size());
  auto addStyle = [&](FontStyle s) {
    // With a regular fallback at 2 and a bold one at 3, bold text tries 1, 3, 0, 2 and regular
    // text 0, 2, 3, once the bold face is removed below.
    order.push_back(s == FontStyle::Bold ? 1 : 0);
    for (int i = 2; i < count; ++i)
      if (faceStyles_[i] == s) order.push_back(i);
  };
  addStyle(style);
  addStyle(style == FontStyle::Bold ? FontStyle::Regular : FontStyle::Bold);
  if (style == FontStyle::Regular) order.erase(std::find(order.begin(), order.end(), 1));  // not the bold face

  GlyphInfo info;
  bool found = false;
  for (int f : order) {
    if (!faces_[f]) continue;
    int g = faces_[f]->GlyphIndex(codepoint);
    // Glyph 0 is the font's own missing-character shape, so the next face is tried instead.
    if (g == 0) continue;
    found = true;
    info.face = f;
    info.glyph = g;
    info.advance = faces_[f]->Advance(g);
    GlyphBitmap bmp = faces_[f]->Sdf(g);
    // A blank glyph such as a space keeps its advance but takes no room in the atlas.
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
  // A stand-in from the other style's faces: its own style's optional font is fetched, and
  // replaces the stand-in when it comes.
  if (found && faceStyles_[info.face] != style) AwaitOptional(codepoint, style, true);
  // The recursion ends because each pass needs a newly added face, and every lazy font can be
  // added only once.
  if (!found && codepoint >= 0x20 && LoadLazy(codepoint)) return Make(codepoint, style);
  if (!found) {
    bool control = codepoint < 0x20;
    // This box is cached, so later requests are cheap; AddFace erases it when the awaited font
    // arrives.
    if (!control && AwaitOptional(codepoint, style, false))
      return glyphs_[{codepoint, static_cast<int>(style)}] = BoxGlyph();
    if (!control && counted_.insert({codepoint, static_cast<int>(style)}).second) {
      ++missingCount_;
      // Without a regular face the constructor has already logged that text is drawn as boxes, so
      // naming one character would add nothing.
      if (!missingLogged_ && hasRegularFace()) {
        missingLogged_ = true;
        Log::Warning("[Render] no font has character " + Hex(codepoint) +
                     ": drawn as a box (further missing characters are not logged)");
      }
    }
    // Control characters get an empty glyph with zero advance, so they neither show nor move the
    // pen.
    info = control ? GlyphInfo{} : BoxGlyph();
  }
  return glyphs_[{codepoint, static_cast<int>(style)}] = info;
}

// All missing characters share this one image, so however many there are, they take a single place
// in the atlas. The face stays -1.
GlyphInfo FontLibrary::BoxGlyph() {
  if (boxMade_) return box_;
  // A hollow rectangle 0.5 em wide and 0.7 em tall with a 0.07 em stroke, as a distance field.
  const float em = FontFace::kSdfEm;
  const int pad = FontFace::kSdfPadding;
  const float bw = 0.5f * em, bh = 0.7f * em, stroke = 0.07f * em;
  // At 40 pixels per em the box is 20 by 28, and the margin of 5 on each side makes the image 30
  // by 38.
  const int w = static_cast<int>(std::ceil(bw)) + 2 * pad, h = static_cast<int>(std::ceil(bh)) + 2 * pad;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h);
  const float cx = w * 0.5f, cy = h * 0.5f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float sx = x + 0.5f, sy = y + 0.5f;
      float outer = BoxDistance(sx, sy, cx, cy, bw * 0.5f, bh * 0.5f);
      float inner = BoxDistance(sx, sy, cx, cy, bw * 0.5f - stroke, bh * 0.5f - stroke);
      // Intersects the outer box with everything outside the inner one, which leaves the ring. An
      // edge gives 128, the middle of the 2.8 pixel stroke about 164, and a point 5 pixels outside
      // 0.
      float d = std::max(outer, -inner);  // negative inside the stroke
      float v = 128.0f - d * (128.0f / pad);
      px[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
    }
  GlyphInfo b;
  b.box = true;
  b.advance = 0.6f;
  b.width = static_cast<float>(w) / em;
  b.height = static_cast<float>(h) / em;
  // The image includes its margin of 5 / 40 = 0.125 em, so it starts at -0.075 for the visible box
  // to start at 0.05. That box ends at 0.55, leaving the same 0.05 before the advance of 0.6.
  b.left = 0.05f - static_cast<float>(pad) / em;
  b.top = 0.7f + static_cast<float>(pad) / em;
  int x = 0, y = 0;
  // When there is no room the box is returned without an image and not remembered. Its advance
  // still holds, so the text keeps its spacing, and the image is tried again on a later call.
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

// Packs glyphs in rows from left to right, each row as tall as its tallest glyph, with one free
// pixel between neighbours and along the border. Space is never given back singly, only by
// BeginFrame for the whole atlas.
bool FontLibrary::Place(int w, int h, int& x, int& y) {
  // A glyph too large even for an empty atlas does not set full_, since a rebuild could not help
  // and would recur every frame.
  if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
  // A glyph 30 wide still fits at pen 2017, where it ends at 2048 with its gap; at 2018 it opens a
  // new row. After a first row 38 tall, that row starts at 1 + 38 + 1 = 40.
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

// Does no bounds check of its own: x and y must come from a successful Place for the same size.
// The version and the changed rows are updated with the pixels, as the uploader learns of new
// glyphs through them.
void FontLibrary::Blit(const std::vector<uint8_t>& pixels, int w, int h, int x, int y) {
  for (int row = 0; row < h; ++row)
    std::copy_n(pixels.data() + static_cast<size_t>(row) * w, w,
                atlas_.data() + static_cast<size_t>(y + row) * kAtlasSize + x);
  ++atlasVersion_;
  dirtyY0_ = std::min(dirtyY0_, y);
  dirtyY1_ = std::max(dirtyY1_, y + h);
}

}  // namespace engine::app::gl
