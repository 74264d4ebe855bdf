// Optional fonts without a GL context: the manifest, fetching a font once when a character
// needs it, boxes meanwhile, the glyphs it brings, and what stays a box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/gl/FontLibrary.h"
#include "engine/assets/FileFetch.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::app::gl;

constexpr uint32_t kZhe = 0x0416;    // Cyrillic capital Zhe: not in the subsets, in the full fonts
constexpr uint32_t kI = 0x0418;      // Cyrillic capital I
constexpr uint32_t kOmega = 0x03A9;  // Greek capital Omega
constexpr uint32_t kPine = 0x677E;   // a CJK character no font of the folder has

const fs::path kGenerated = DEADLINE_TEST_FONT_DIR;

// Each test has its own fetcher and an emptied folder with the two subset faces. Tests either read
// the generated folder in place or write a manifest into their own.
class OptionalFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    dir = fs::path(DEADLINE_TEST_BINARY_DIR) / "folders" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) fs::copy_file(kGenerated / face, dir / face);
  }
  // The test's folder with the subsets and this manifest.
  std::string Folder(const std::string& manifest) {
    // The temporary stream closes with this statement, so a library made from the returned path
    // reads a complete manifest. Calling again in a loop overwrites it.
    std::ofstream(dir / FontLibrary::kOptionalFontsManifest) << manifest;
    return dir.string();
  }
  // The generated manifest with each font's file replaced (the fonts themselves stay where the
  // build put them, reached through "url").
  std::string Relocated(const std::string& regularFile, const std::string& boldFile) {
    std::ifstream in(kGenerated / FontLibrary::kOptionalFontsManifest);
    nlohmann::json m = nlohmann::json::parse(in);
    for (auto& f : m["fonts"]) {
      // Taken before "file" is replaced below, since the url is built from it.
      std::string original = f["file"];
      // An absolute path to the built font. As "file" now names a place where nothing lies, the
      // font has to be copied, and the copy can be observed.
      f["url"] = (kGenerated / original).string();
      f["file"] = f["style"] == "bold" ? boldFile : regularFile;
    }
    return m.dump();
  }

  fs::path dir;
  FileFetcher fetcher;
};

TEST_F(OptionalFonts, TheGeneratedManifestListsWhatTheSubsetsLack) {
  std::ifstream in(kGenerated / FontLibrary::kOptionalFontsManifest);
  nlohmann::json m = nlohmann::json::parse(in);
  ASSERT_EQ(m["fonts"].size(), 2u);
  for (const auto& f : m["fonts"]) {
    SCOPED_TRACE(f.dump().substr(0, 80));
    auto covers = [&](uint32_t cp) {
      for (const auto& r : f["ranges"])
        if (cp >= r[0].get<uint32_t>() && cp <= r[1].get<uint32_t>()) return true;
      return false;
    };
    EXPECT_TRUE(covers(kZhe));
    EXPECT_TRUE(covers(kOmega));
    EXPECT_FALSE(covers('A')) << "the subset has Latin";
    EXPECT_FALSE(covers(0xE9)) << "the subset has Latin-1";
    EXPECT_FALSE(covers(kPine)) << "the font has no CJK";
    // The end of the run before. A new run must start beyond last + 1: after [880, 900] a run from
    // 901 fails, as 901 is not greater than 901 and the two should have been one, while 902
    // passes.
    uint32_t last = 0;
    for (const auto& r : f["ranges"]) {
      EXPECT_LE(r[0].get<uint32_t>(), r[1].get<uint32_t>());
      EXPECT_GT(r[0].get<uint32_t>(), last + 1) << "runs are merged and sorted";
      last = r[1].get<uint32_t>();
    }
    EXPECT_LT(f["ranges"].size(), 400u) << "ranges, not every code point";
  }
  EXPECT_EQ(m["fonts"][0]["style"], "regular");
  EXPECT_EQ(m["fonts"][1]["style"], "bold");
}

TEST_F(OptionalFonts, ACharacterTheyCoverIsABoxUntilItsFontArrives) {
  FontLibrary fonts(kGenerated.string(), &fetcher);
  ASSERT_TRUE(fonts.hasRegularFace());
  // One regular and one bold font, both listed and neither loaded.
  EXPECT_EQ(fonts.optionalFontCount(), 2);
  EXPECT_TRUE(Log::Entries().empty()) << "a good manifest is read silently";

  EXPECT_FALSE(fonts.Glyph('A', FontStyle::Regular).box);
  // Any transfer already asked for would run in this call, so the zero below is meaningful.
  fonts.BeginFrame();
  EXPECT_EQ(fetcher.TransferCount(), 0) << "Latin text fetches nothing";

  // This lookup does two things: it returns the box and asks for the regular optional font. A
  // character on its way is kept apart from one no font has, so neither the missing count nor the
  // log changes.
  GlyphInfo waiting = fonts.Glyph(kZhe, FontStyle::Regular);
  EXPECT_TRUE(waiting.box);
  EXPECT_EQ(fonts.optionalFontsFetching(), 1) << "only the regular font is asked for";
  EXPECT_EQ(fonts.missingCount(), 0) << "not missing: on its way";
  EXPECT_EQ(Log::Count("no font has character"), 0);

  fonts.BeginFrame();  // the next frame: it has arrived
  EXPECT_EQ(fonts.optionalFontsLoaded(), 1);
  GlyphInfo ink = fonts.Glyph(kZhe, FontStyle::Regular);
  EXPECT_FALSE(ink.box);
  EXPECT_TRUE(ink.hasImage);
  // The regular and bold faces come first, so an index of 2 or more is a font added later.
  EXPECT_GE(ink.face, 2) << "drawn by the optional font, a fallback";
  EXPECT_FALSE(fonts.Glyph(kOmega, FontStyle::Regular).box) << "the same font brings Greek";
  EXPECT_EQ(fetcher.TransferCount(), 1);
  EXPECT_EQ(fonts.missingCount(), 0);
  EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(OptionalFonts, BoldTextFetchesTheBoldFontAndUsesTheRegularMeanwhile) {
  FontLibrary fonts(kGenerated.string(), &fetcher);
  // Brings in the regular optional font first; the bold lookup below needs something to stand in.
  fonts.Glyph(kZhe, FontStyle::Regular);
  fonts.BeginFrame();
  GlyphInfo regular = fonts.Glyph(kZhe, FontStyle::Regular);
  ASSERT_FALSE(regular.box);

  // The lookup returns the regular shape at once and still starts the bold fetch. If finding a
  // glyph ended the search, bold text would keep the regular shape.
  GlyphInfo standIn = fonts.Glyph(kZhe, FontStyle::Bold);
  EXPECT_FALSE(standIn.box) << "the regular optional font stands in";
  EXPECT_EQ(standIn.face, regular.face);
  EXPECT_EQ(fonts.optionalFontsFetching(), 1) << "the bold font is on its way";

  fonts.BeginFrame();
  EXPECT_EQ(fonts.optionalFontsLoaded(), 2);
  GlyphInfo bold = fonts.Glyph(kZhe, FontStyle::Bold);
  EXPECT_FALSE(bold.box);
  EXPECT_NE(bold.face, regular.face);
  EXPECT_GT(bold.advance, regular.advance) << "the bold shape, wider";
  EXPECT_EQ(fonts.Glyph(kZhe, FontStyle::Regular).face, regular.face) << "regular text keeps its face";
  EXPECT_EQ(fetcher.TransferCount(), 2);
}

TEST_F(OptionalFonts, ACharacterNoFontCoversStaysABoxWithOneLine) {
  FontLibrary fonts(kGenerated.string(), &fetcher);
  EXPECT_TRUE(fonts.Glyph(kPine, FontStyle::Regular).box);
  EXPECT_EQ(fonts.optionalFontsFetching(), 0) << "no optional font covers it: nothing is fetched";
  fonts.BeginFrame();
  // Zhe is asked for just to make a font arrive, which makes the library look again at characters
  // it had given up on.
  fonts.Glyph(kZhe, FontStyle::Regular);
  fonts.BeginFrame();
  fonts.BeginFrame();
  EXPECT_TRUE(fonts.Glyph(kPine, FontStyle::Regular).box) << "an arriving font does not change that";
  EXPECT_TRUE(fonts.Glyph(0x5F00, FontStyle::Bold).box);
  // Both CJK characters are counted, but the log holds a single line, for U+677E, which was asked
  // for first.
  EXPECT_EQ(fonts.missingCount(), 2);
  EXPECT_EQ(Log::Count("no font has character"), 1);
  EXPECT_TRUE(Log::Contains("U+677E"));
}

TEST_F(OptionalFonts, AMissingOptionalFileIsReportedOnceAndItsCharactersStayBoxes) {
  // The range is 0x0370 to 0x052F, so it promises both Zhe and I, and "style" may be left out.
  FontLibrary fonts(Folder(R"({"fonts": [{"file": "optional/Absent.ttf", "ranges": [[880, 1327]]}]})"), &fetcher);
  ASSERT_EQ(fonts.optionalFontCount(), 1);
  EXPECT_TRUE(fonts.Glyph(kZhe, FontStyle::Regular).box);
  fonts.BeginFrame();
  EXPECT_EQ(Log::Count(LogLevel::Warning, "optional font"), 1);
  EXPECT_TRUE(Log::Contains("not found"));
  EXPECT_TRUE(Log::Contains("Absent.ttf"));
  // Asks again in both styles over several frames; a failure that was not remembered would add a
  // transfer and a line each time.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_TRUE(fonts.Glyph(kZhe, FontStyle::Regular).box);
    EXPECT_TRUE(fonts.Glyph(kI, FontStyle::Bold).box);
    fonts.BeginFrame();
  }
  EXPECT_EQ(Log::Count("optional font"), 1) << "reported once";
  // The failed attempt counts as a transfer, hence 1 and not 0.
  EXPECT_EQ(fetcher.TransferCount(), 1) << "and looked for once";
  EXPECT_EQ(fonts.optionalFontsLoaded(), 0);
}

TEST_F(OptionalFonts, AFileThatIsNotAFontIsReportedOnce) {
  // The file exists, so the fetch succeeds and the failure comes later, when its bytes are opened
  // as a font.
  std::ofstream(dir / "broken.ttf") << "not a font at all";
  FontLibrary fonts(Folder(R"({"fonts": [{"file": "broken.ttf", "ranges": [[1024, 1279]]}]})"), &fetcher);
  fonts.Glyph(kZhe, FontStyle::Regular);
  fonts.BeginFrame();
  fonts.BeginFrame();
  EXPECT_TRUE(fonts.Glyph(kZhe, FontStyle::Regular).box);
  EXPECT_EQ(Log::Count("optional font"), 1);
  EXPECT_TRUE(Log::Contains("not a TrueType font"));
}

TEST_F(OptionalFonts, OneFetchPerFileForEveryCharacterAndEveryLibrary) {
  // The fonts are given new places in the test's folder, so the moment the copy appears can be
  // seen.
  std::string folder = Folder(Relocated("fetched/Sans.ttf", "fetched/Sans-Bold.ttf"));
  // Two libraries on one folder and one fetcher: their requests name the same file and must be
  // joined.
  FontLibrary first(folder, &fetcher), second(folder, &fetcher);
  // 32 characters in two libraries make 64 requests for the one regular font.
  for (uint32_t cp = 0x0410; cp < 0x0430; ++cp) {  // the whole Cyrillic capital alphabet, twice
    EXPECT_TRUE(first.Glyph(cp, FontStyle::Regular).box);
    EXPECT_TRUE(second.Glyph(cp, FontStyle::Regular).box);
  }
  EXPECT_FALSE(fs::exists(dir / "fetched/Sans.ttf")) << "copied only when polled";
  // The poll inside this call does the copy and completes the request for both libraries.
  first.BeginFrame();
  EXPECT_TRUE(fs::exists(dir / "fetched/Sans.ttf")) << "copied from its url into the font folder";
  second.BeginFrame();
  EXPECT_FALSE(first.Glyph(kZhe, FontStyle::Regular).box);
  EXPECT_FALSE(second.Glyph(kI, FontStyle::Regular).box) << "the other library got the font at the same poll";
  EXPECT_EQ(fetcher.TransferCount(), 1);
  EXPECT_FALSE(fs::exists(dir / "fetched/Sans-Bold.ttf")) << "the bold font was not needed";
}

TEST_F(OptionalFonts, ALibraryGoneBeforeItsFontArrivesIsLeftAlone) {
  {
    // The block destroys the library while its request is still waiting in the fetcher, which
    // outlives it.
    FontLibrary fonts(kGenerated.string(), &fetcher);
    fonts.Glyph(kZhe, FontStyle::Regular);
  }
  // Poll returns how many completions it ran. This one belongs to a destroyed library, so it must
  // notice that instead of writing through a dangling pointer.
  EXPECT_EQ(fetcher.Poll(), 1) << "the completion ran, and found no library to touch";
  // A new library needing the same font gets it after one frame with no second transfer, as the
  // fetcher remembers the file it already brought.
  FontLibrary later(kGenerated.string(), &fetcher);
  later.Glyph(kZhe, FontStyle::Regular);
  later.BeginFrame();
  EXPECT_FALSE(later.Glyph(kZhe, FontStyle::Regular).box);
  EXPECT_EQ(fetcher.TransferCount(), 1);
}

TEST_F(OptionalFonts, BrokenManifestsAndEntriesAreLoggedAndLeftOut) {
  struct Case {
    const char* name;
    const char* manifest;
    int fonts;  // entries kept
    const char* line;
  };
  // Bad entries are dropped one by one: where a good one follows, it is kept, and the message
  // gives the index of the bad one. 1114112 is 0x110000, one past the last code point 0x10FFFF.
  // The file a.ttf does not exist, which goes unnoticed because no character asks for it.
  const Case cases[] = {
      {"not JSON", "{\"fonts\": [", 0, "not a list of optional fonts"},
      {"no list", R"({"fonts": 3})", 0, "not a list of optional fonts"},
      {"an entry without a file", R"({"fonts": [{"ranges": [[1, 2]]}, {"file": "a.ttf", "ranges": [[1, 2]]}]})", 1,
       "font 0 has no \"file\""},
      {"a range the wrong way round", R"({"fonts": [{"file": "a.ttf", "ranges": [[900, 880]]}]})", 0, "\"ranges\""},
      {"a range past Unicode", R"({"fonts": [{"file": "a.ttf", "ranges": [[0, 1114112]]}]})", 0, "\"ranges\""},
      {"no ranges", R"({"fonts": [{"file": "a.ttf", "ranges": []}]})", 0, "\"ranges\""},
      {"an unknown style", R"({"fonts": [{"file": "a.ttf", "style": "italic", "ranges": [[1, 2]]}]})", 0, "italic"},
      {"a url that is not text", R"({"fonts": [{"file": "a.ttf", "url": 7, "ranges": [[1, 2]]}]})", 0, "\"url\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case counts its own warning, so the lines of the one before are removed.
    Log::Clear();
    FontLibrary fonts(Folder(c.manifest), &fetcher);
    EXPECT_EQ(fonts.optionalFontCount(), c.fonts);
    EXPECT_EQ(Log::Count(LogLevel::Warning, c.line), 1);
    // "A" comes from the subset face, so a bad manifest must not stop the folder's ordinary fonts
    // from loading.
    EXPECT_FALSE(fonts.Glyph('A', FontStyle::Regular).box) << "the faces are unharmed";
  }
  Log::Clear();
  FontLibrary none(DEADLINE_SYSTEM_FONT_DIR, &fetcher);
  EXPECT_EQ(none.optionalFontCount(), 0);
  EXPECT_TRUE(Log::Entries().empty()) << "a folder without a manifest is not worth a line";
}

}  // namespace
