// Lazy fallbacks without a GL context: a CJK font subset to the content's characters (as the web
// bundle has it) read the first time a text needs one of them, the full font fetched for any
// other, the manifest's fallback entries, and what CanDraw answers for a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/FontCoverage.h"
#include "engine/app/gl/FontLibrary.h"
#include "engine/assets/FileFetch.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::app::gl;

const fs::path kCjk = DEADLINE_TEST_CJK_FONT_DIR;
const fs::path kLatin = DEADLINE_TEST_FONT_DIR;
const std::string kSubsetName = "DroidSansFallbackFull.ttf";
// The characters of the test content (the hint and a Japanese word) and of the test source's
// string literal; its comments hold 0x5730 and 0x4EBA, which do not count.
const uint32_t kContent[] = {0x677E, 0x5F00, 0x4EE5, 0x505C, 0x6B62, 0x306F, 0x3044, 0x5929};
const uint32_t kInComments[] = {0x5730, 0x4EBA};
constexpr uint32_t kSky = 0x6C34;  // a Chinese character neither uses
constexpr uint32_t kZhe = 0x0416;  // Cyrillic: in the full DejaVu font only

// Ranges are [first, last] pairs with both ends included, so [[1024, 1279]] covers 1279 but not
// 1280.
bool Covers(const nlohmann::json& ranges, uint32_t cp) {
  for (const auto& r : ranges)
    if (cp >= r[0].get<uint32_t>() && cp <= r[1].get<uint32_t>()) return true;
  return false;
}

// Gives each test a folder of its own holding the two Latin subset faces, to which a test may add
// a manifest and more fonts, and a fetcher whose transfer count starts at zero.
class FallbackFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    // Named after the running test, so tests do not meet in one folder. It is emptied before use
    // rather than after, which leaves the files to look at when a test fails.
    dir = fs::path(DEADLINE_TEST_BINARY_DIR) / "fallbacks" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) fs::copy_file(kLatin / face, dir / face);
  }
  std::string Folder(const std::string& manifest) {
    // The stream is a temporary, closed at the end of this statement, so the manifest is complete
    // on disk before the path is returned. A second call overwrites the first manifest.
    std::ofstream(dir / FontLibrary::kOptionalFontsManifest) << manifest;
    return dir.string();
  }
  // The manifest the CJK folder came with, not one written by a test.
  nlohmann::json Manifest() {
    std::ifstream in(kCjk / FontLibrary::kOptionalFontsManifest);
    return nlohmann::json::parse(in);
  }
  fs::path dir;
  FileFetcher fetcher;
};

TEST_F(FallbackFonts, TheSubsetHoldsTheContentsCharactersAndTheFullFontTheRest) {
  nlohmann::json m = Manifest();
  ASSERT_EQ(m["fallbacks"].size(), 1u);
  const nlohmann::json& fallback = m["fallbacks"][0];
  EXPECT_EQ(fallback["file"], kSubsetName);
  EXPECT_EQ(fallback["style"], "regular");
  int listed = 0;
  // Both ends count, hence the + 1: a range with equal ends holds one character.
  for (const auto& r : fallback["ranges"]) listed += r[1].get<int>() - r[0].get<int>() + 1;
  // A total of 8 together with the eight covered characters below leaves no room for extras.
  EXPECT_EQ(listed, static_cast<int>(std::size(kContent))) << "exactly the content's and the code's CJK characters";
  for (uint32_t cp : kContent) EXPECT_TRUE(Covers(fallback["ranges"], cp)) << std::hex << cp;
  for (uint32_t cp : kInComments) EXPECT_FALSE(Covers(fallback["ranges"], cp)) << std::hex << cp << ": a comment's";
  EXPECT_LT(fs::file_size(kCjk / kSubsetName), 16u * 1024) << "a few glyphs, not the whole font";

  ASSERT_EQ(m["fonts"].size(), 2u);
  // The order in the list matters: DejaVu is entry 0, so this second entry leaves out what DejaVu,
  // the subset faces and the fallback already draw.
  const nlohmann::json& full = m["fonts"][1];
  EXPECT_EQ(full["file"], "optional/" + kSubsetName);
  EXPECT_TRUE(Covers(full["ranges"], kSky));
  EXPECT_FALSE(Covers(full["ranges"], 0x677E)) << "the fallback has it";
  EXPECT_FALSE(Covers(full["ranges"], 'A')) << "the subset has it";
  EXPECT_FALSE(Covers(full["ranges"], kZhe)) << "the full DejaVu, listed before it, has it";
  EXPECT_TRUE(Covers(m["fonts"][0]["ranges"], kZhe));
}

TEST_F(FallbackFonts, TheContentsCharactersDrawAtOnceOthersAreFetched) {
  FontLibrary fonts(kCjk.string(), &fetcher);
  ASSERT_TRUE(fonts.hasRegularFace());
  // The fallback is known from the manifest but not yet opened; the loaded count stays 0 until a
  // character needs it.
  EXPECT_EQ(fonts.lazyFallbackCount(), 1);
  EXPECT_FALSE(fonts.Glyph('A', FontStyle::Regular).box);
  EXPECT_EQ(fonts.lazyFallbacksLoaded(), 0) << "Latin text reads no CJK font";

  for (uint32_t cp : kContent) {
    GlyphInfo g = fonts.Glyph(cp, FontStyle::Regular);
    EXPECT_FALSE(g.box) << std::hex << cp << " is drawn from the subset, no box meanwhile";
    EXPECT_TRUE(g.hasImage);
  }
  // Eight characters, one read: the first opened the font and the others found it open.
  EXPECT_EQ(fonts.lazyFallbacksLoaded(), 1);
  EXPECT_EQ(fetcher.TransferCount(), 0) << "nothing was fetched for them";
  EXPECT_FALSE(fonts.Glyph(0x677E, FontStyle::Bold).box) << "bold CJK text stands on the regular font";
  // BeginFrame polls the fetcher, so a transfer wrongly asked for by the bold glyph would be
  // counted after it.
  fonts.BeginFrame();
  EXPECT_EQ(fetcher.TransferCount(), 0) << "no bold CJK font is fetched: there is none";

  EXPECT_TRUE(fonts.Glyph(kSky, FontStyle::Bold).box) << "not in the subset: a box while the full font comes";
  EXPECT_EQ(fonts.optionalFontsFetching(), 1);
  // Glyph only asks for the font; this call brings it, and the next lookup finds it.
  fonts.BeginFrame();
  EXPECT_FALSE(fonts.Glyph(kSky, FontStyle::Bold).box);
  EXPECT_EQ(fetcher.TransferCount(), 1);
  EXPECT_EQ(fonts.missingCount(), 0);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "[Render]"), 0);
}

TEST_F(FallbackFonts, RangesChooseWhenAFallbackIsReadAndAMissingOneIsLoggedOnce) {
  // The full DejaVu font under another name: its manifest range will say Cyrillic, but the file
  // holds Greek as well, which the end of the test relies on.
  const std::string full = (kLatin / "optional/DejaVuSans.ttf").string();
  fs::copy_file(full, dir / "Cyrillic.ttf");
  // In hexadecimal the ranges are 0x0400 to 0x04FF and 0x0370 to 0x03FF, so Zhe (1046) belongs to
  // the first font and Omega (937) to the second.
  FontLibrary fonts(Folder(R"({"fallbacks": [{"file": "Cyrillic.ttf", "ranges": [[1024, 1279]]},
                                              {"file": "Absent.ttf", "ranges": [[880, 1023]]}]})"),
                    &fetcher);
  ASSERT_EQ(fonts.lazyFallbackCount(), 2);
  // Nothing is logged for the absent file yet, since fallbacks are not opened when the manifest is
  // read.
  EXPECT_TRUE(Log::Entries().empty());
  EXPECT_TRUE(fonts.Glyph(0x03A9, FontStyle::Regular).box) << "Omega: only the absent fallback is read for it";
  EXPECT_EQ(fonts.lazyFallbacksLoaded(), 0) << "the Cyrillic fallback is not read for Greek";
  EXPECT_EQ(Log::Count(LogLevel::Warning, "fallback font"), 1);
  EXPECT_TRUE(Log::Contains("Absent.ttf"));
  EXPECT_EQ(fonts.missingCount(), 1);

  EXPECT_FALSE(fonts.Glyph(kZhe, FontStyle::Regular).box) << "read for a character of its ranges";
  EXPECT_EQ(fonts.lazyFallbacksLoaded(), 1);
  // Ranges decide when a fallback is opened, not what it may draw afterwards. The box given for
  // Omega earlier must therefore not be remembered as final.
  EXPECT_FALSE(fonts.Glyph(0x03A9, FontStyle::Regular).box) << "once read it draws all it has";
  EXPECT_FALSE(fonts.Glyph(0x03A8, FontStyle::Bold).box) << "bold text stands on a regular fallback";
  EXPECT_EQ(Log::Count(LogLevel::Warning, "fallback font"), 1) << "the absent font is looked for once";
}

TEST_F(FallbackFonts, BrokenFallbackEntriesAreLoggedAndLeftOut) {
  struct Case {
    const char* name;
    const char* manifest;
    int kept;
    const char* line;
  };
  // In "no file" the second entry is kept although it gives no ranges and there is no a.ttf in the
  // folder: leaving "ranges" out is allowed, an empty list is not, and the file is not opened
  // here.
  const Case cases[] = {
      {"not a list", R"({"fallbacks": {}})", 0, "not a list of optional fonts"},
      {"no file", R"({"fallbacks": [{"style": "regular"}, {"file": "a.ttf"}]})", 1, "fallback 0 has no \"file\""},
      {"an unknown style", R"({"fallbacks": [{"file": "a.ttf", "style": "light"}]})", 0, "light"},
      {"empty ranges", R"({"fallbacks": [{"file": "a.ttf", "ranges": []}]})", 0, "\"ranges\""},
      {"a bad range", R"({"fallbacks": [{"file": "a.ttf", "ranges": [[5]]}]})", 0, "\"ranges\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Log counts are expected per case, so the lines of the case before must go.
    Log::Clear();
    FontLibrary fonts(Folder(c.manifest), &fetcher);
    EXPECT_EQ(fonts.lazyFallbackCount(), c.kept);
    EXPECT_EQ(Log::Count(LogLevel::Warning, c.line), 1);
  }
}

TEST_F(FallbackFonts, CoverageAsksEveryKindOfFontWithoutFetching) {
  struct Case {
    const char* folder;
    uint32_t codepoint;
    bool drawn;
    const char* what;
  };
  // Named strings, because the table stores their c_str() pointers and needs them alive through
  // the loop.
  const std::string cjk = kCjk.string(), latin = kLatin.string();
  const Case cases[] = {
      {cjk.c_str(), 'A', true, "a face"},
      {cjk.c_str(), 0x677E, true, "the fallback subset"},
      {cjk.c_str(), kSky, true, "the full optional font, looked at where it lies"},
      {cjk.c_str(), kZhe, true, "the full DejaVu"},
      {cjk.c_str(), 0xE000, false, "no font"},
      {cjk.c_str(), '\t', true, "a control character needs none"},
      {latin.c_str(), kZhe, true, "an optional font"},
      {latin.c_str(), 0x677E, false, "this folder has no CJK font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new library per case, so a font opened for one character cannot answer for the next.
    FontLibrary fonts(c.folder, &fetcher);
    EXPECT_EQ(fonts.CanDraw(c.codepoint), c.drawn);
    // Lets a transfer run if CanDraw had started one; otherwise the zero after the loop would
    // prove little.
    fonts.BeginFrame();
  }
  EXPECT_EQ(fetcher.TransferCount(), 0) << "coverage fetches nothing";

  engine::app::FontCoverage coverage(cjk);
  EXPECT_TRUE(coverage.HasFonts());
  // The text is U+677E, U+E000, a space, "A", U+E000 again and U+E001, so the repeat must be
  // dropped. The space also ends the escape before it: "A" is a hexadecimal digit and would be
  // read as part of \x80.
  EXPECT_EQ(coverage.Lacking("\xE6\x9D\xBE\xEE\x80\x80 A\xEE\x80\x80\xEE\x80\x81"),
            (std::vector<uint32_t>{0xE000, 0xE001}))
      << "each lacking character once, in order";
  EXPECT_TRUE(coverage.Lacking("An \xE6\x9D\xBE\xE5\xBC\x80").empty());
  // This folder was never created.
  EXPECT_FALSE(engine::app::FontCoverage((dir / "none").string()).HasFonts());
}

TEST(CodePoints, NamesAndEncodings) {
  struct Case {
    uint32_t codepoint;
    const char* name;
    const char* utf8;
  };
  // Names are padded to four digits and grow past that. The encodings run from one byte to four:
  // 0xE9 is 11 101001 in bits, which gives 110 00011 and 10 101001, or C3 A9.
  const Case cases[] = {
      {'A', "U+0041", "A"},
      {0xE9, "U+00E9", "\xC3\xA9"},
      {0x677E, "U+677E", "\xE6\x9D\xBE"},
      {0x1F600, "U+1F600", "\xF0\x9F\x98\x80"},
      {0x10FFFF, "U+10FFFF", "\xF4\x8F\xBF\xBF"},
      {0xD800, "U+D800", "\xEF\xBF\xBD"},  // a lone surrogate is not encodable: the replacement
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::app::CodePointName(c.codepoint), c.name);
    EXPECT_EQ(engine::app::EncodeUtf8(c.codepoint), c.utf8) << c.name;
  }
}

}  // namespace
