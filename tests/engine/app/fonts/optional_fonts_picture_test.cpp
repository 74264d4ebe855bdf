// Optional fonts on screen: a name in Cyrillic first draws boxes, and ink from the frame its
// font arrives, exactly as the full font draws it; a font that is not there leaves the boxes.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/app/gl/FontLibrary.h"
#include "engine/assets/FileFetch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/rendergl/GlTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace gltest;
using engine::app::gl::FontLibrary;

const fs::path kGenerated = DEADLINE_TEST_FONT_DIR;

// One inclusive range, [[1024, 1279]]. Spelling out both array calls keeps the nesting from
// depending on how the JSON library reads braces.
nlohmann::json Cyrillic() { return nlohmann::json::array({nlohmann::json::array({0x0400, 0x04FF})}); }

// A white picture with one centred line of black text, and a font folder per test that holds just
// the Latin subsets until a font is fetched into it.
class OptionalFontPictures : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // The base may have skipped the test, and then there is no target to draw with.
    if (IsSkipped()) return;
    dir = fs::path(DEADLINE_TEST_BINARY_DIR) / "pictures" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A font fetched by an earlier run would otherwise still lie here, and the first frame might
    // not show boxes.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) fs::copy_file(kGenerated / face, dir / face);
    Camera* cam = MakeCamera();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::White();
    RectTransform* crt = RectTransform::CreateObject(world, "Canvas");
    crt->gameObject()->AddComponent<Canvas>()->referenceResolution = {kWidth * 1.0f, kHeight * 1.0f};
    RectTransform* rt = RectTransform::CreateObject(world, "Name", crt->gameObject());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->set_sizeDelta({110, 60});
    rt->set_anchoredPosition({kWidth / 2.0f, kHeight / 2.0f});
    text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 30;
    text->color = Color::Black();
    text->alignment = TextAnchor::MiddleCenter;
  }
  void TearDown() override {
    // The next user of the shared target must not inherit this test's folder.
    if (!IsSkipped()) target().renderer().SetFontDir(FontLibrary::DefaultFontDir());
    GlTest::TearDown();
  }
  // The test's font folder: the subsets and a manifest naming the given optional fonts.
  std::string Folder(const nlohmann::json& fonts) {
    // A manifest with just "fonts"; writing it again replaces the one before.
    nlohmann::json manifest = nlohmann::json::object();
    manifest["fonts"] = fonts;
    std::ofstream(dir / FontLibrary::kOptionalFontsManifest) << manifest.dump();
    return dir.string();
  }
  std::vector<uint8_t> Frame() {
    Render();
    return target().Pixels();
  }
  // Pixels whose channels differ by more than a rounding step.
  static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    // Four bytes a pixel, of which the first three are compared. The break counts a pixel once
    // however many of its channels differ.
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
      for (size_t c = 0; c < 3; ++c)
        if (std::abs(a[i + c] - b[i + c]) > 2) {
          ++n;
          break;
        }
    return n;
  }
  static int Inked(const std::vector<uint8_t>& p) {
    int n = 0;
    // White sums to 765 and black to 0, so below 300 leaves out the pale edges of the letters.
    for (size_t i = 0; i + 3 < p.size(); i += 4) n += p[i] + p[i + 1] + p[i + 2] < 300;
    return n;
  }
  // The picture the full font draws (the system's folder has it, with every script).
  std::vector<uint8_t> Reference() {
    // Leaves the renderer on the system's folder, so a test must take the reference first and set
    // its own folder after.
    target().renderer().SetFontDir(DEADLINE_SYSTEM_FONT_DIR);
    return Frame();
  }

  fs::path dir;
  Text* text = nullptr;
};

TEST_F(OptionalFontPictures, ACyrillicNameDrawsBoxesThenInkFromTheFrameItsFontArrives) {
  text->text = "An \xD0\x96\xD0\xB0\xD0\xBD";  // "An Жан"
  std::vector<uint8_t> full = Reference();
  ASSERT_GT(Inked(full), 100) << "the reference draws the name";

  // "file" is where the font belongs in the test's folder, where it does not exist yet; "url" is
  // where to copy it from.
  const nlohmann::json entry = {{"file", "fetched/DejaVuSans.ttf"},
                                {"url", (kGenerated / "optional/DejaVuSans.ttf").string()},
                                {"ranges", Cyrillic()}};
  target().renderer().SetFontDir(Folder(nlohmann::json::array({entry})));
  // The renderer uses the shared fetcher, whose count may already include other transfers, so the
  // test compares against this starting value.
  const int transfers = engine::FileFetcher::Shared().TransferCount();
  // Drawing this frame is what asks for the font, so it cannot show it yet.
  std::vector<uint8_t> first = Frame();
  EXPECT_GT(Differing(first, full), 40) << "the Cyrillic letters are boxes while the font is on its way";
  EXPECT_GT(Inked(first), 100) << "the boxes and the Latin letters are drawn";
  EXPECT_EQ(Log::Count("no font has character"), 0);

  // The start of this frame polls the fetcher, and the text, though unchanged, must be laid out
  // and drawn again with the new glyphs.
  std::vector<uint8_t> second = Frame();
  EXPECT_LE(Differing(second, full), 4) << "the next frame draws what the full font draws";
  // More frames with the same text, to show that the loaded font is not asked for again.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(engine::FileFetcher::Shared().TransferCount(), transfers + 1) << "one fetch for the font";
  EXPECT_TRUE(fs::exists(dir / "fetched/DejaVuSans.ttf"));
  EXPECT_EQ(Log::Count(LogLevel::Warning, "[Render]"), 0);
}

TEST_F(OptionalFontPictures, AMissingFontAndAnUncoveredCharacterStayBoxes) {
  text->text = "An \xD0\x96 \xE6\x9D\xBE";  // "An Ж 松"
  std::vector<uint8_t> full = Reference();
  // Drops what the reference drew into the log, so the counts below belong to the test's own
  // folder.
  Log::Clear();
  // Without a "url" the font is looked for under "file" itself, and nothing is there.
  const nlohmann::json entry = {{"file", "optional/Absent.ttf"}, {"ranges", Cyrillic()}};
  target().renderer().SetFontDir(Folder(nlohmann::json::array({entry})));
  std::vector<uint8_t> first = Frame();
  std::vector<uint8_t> later;
  // Several frames, so a repeated attempt or a repeated log line would show in the counts.
  for (int i = 0; i < 4; ++i) later = Frame();
  EXPECT_GT(Differing(first, full), 40) << "Zhe is a box, not its letter";
  EXPECT_EQ(Differing(later, first), 0) << "and stays one: nothing changes";
  EXPECT_EQ(Log::Count(LogLevel::Warning, "optional font"), 1);
  EXPECT_EQ(Log::Count("no font has character"), 1) << "the CJK character, once";
}

}  // namespace
