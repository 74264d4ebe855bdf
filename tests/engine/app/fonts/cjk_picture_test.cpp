// Chinese and Japanese on screen from the system's fonts: the red-light hint draws as ink, each
// character its own shape, none of them the hollow box of a character no font has.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/FontCoverage.h"
#include "engine/app/gl/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/rendergl/GlTestSupport.h"

namespace {

using namespace gltest;
using engine::app::gl::FontLibrary;

const char* const kHint = "\xE6\x9D\xBE\xE5\xBC\x80\xE4\xBB\xA5\xE5\x81\x9C\xE6\xAD\xA2";  // "松开以停止"
constexpr uint32_t kNoFont = 0xE000;  // private use: no font has it, it draws as the box

// One screen-wide line of black text on white, whose string each test swaps. Position, size and
// colour stay the same, so two pictures can be compared pixel by pixel.
class CjkPictures : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip in the base SetUp returns to here rather than ending this function, so the GL target
    // must not be touched without this check.
    if (IsSkipped()) return;
    target().renderer().SetFontDir(DEADLINE_SYSTEM_FONT_DIR);
    Camera* cam = MakeCamera();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::White();
    RectTransform* crt = RectTransform::CreateObject(world, "Canvas");
    crt->gameObject()->AddComponent<Canvas>()->referenceResolution = {kWidth * 1.0f, kHeight * 1.0f};
    RectTransform* rt = RectTransform::CreateObject(world, "Hint", crt->gameObject());
    // Both anchors sit at one corner, and the position of half the width and half the height
    // brings the text to the middle of the picture.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->set_sizeDelta({kWidth * 1.0f, 60});
    rt->set_anchoredPosition({kWidth / 2.0f, kHeight / 2.0f});
    text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 20;
    text->color = Color::Black();
    text->alignment = TextAnchor::MiddleCenter;
  }
  void TearDown() override {
    // The renderer is reached through the shared target, so the folder goes back to the default
    // for whatever draws next. A skipped test never changed it.
    if (!IsSkipped()) target().renderer().SetFontDir(FontLibrary::DefaultFontDir());
    GlTest::TearDown();
  }
  // The text drawn, as dark-or-not pixels.
  std::vector<bool> Ink(const std::string& s) {
    text->text = s;
    Render();
    std::vector<bool> ink(static_cast<size_t>(kWidth) * kHeight);
    // Rows are stored one after another: pixel (x, y) is at y * kWidth + x.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) ink[static_cast<size_t>(y) * kWidth + x] = Brightness(At(x, y)) < 384;
    return ink;
  }
  static int Count(const std::vector<bool>& a) { return static_cast<int>(std::count(a.begin(), a.end(), true)); }
  // Both pictures must be of one size, as the loop runs over a and indexes b with it; those from
  // Ink are.
  static int Differing(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }

  Text* text = nullptr;
};

TEST_F(CjkPictures, TheHintDrawsAsInkNotBoxes) {
  // The box is the yardstick for the rest, so it must itself leave ink: against an empty picture
  // any glyph would count as different.
  std::vector<bool> box = Ink(engine::app::EncodeUtf8(kNoFont));
  ASSERT_GT(Count(box), 20) << "the box is drawn";
  EXPECT_EQ(Log::Count("no font has character"), 1);

  std::vector<std::vector<bool>> glyphs;
  // The five characters of kHint, one at a time.
  for (uint32_t cp : {0x677Eu, 0x5F00u, 0x4EE5u, 0x505Cu, 0x6B62u}) {
    SCOPED_TRACE(engine::app::CodePointName(cp));
    glyphs.push_back(Ink(engine::app::EncodeUtf8(cp)));
    EXPECT_GT(Count(glyphs.back()), 20) << "ink";
    EXPECT_GT(Differing(glyphs.back(), box), 20) << "not the box";
  }
  // Each pair once, ten for five characters. If they were all drawn as one shape, these
  // differences would be 0.
  for (size_t i = 0; i < glyphs.size(); ++i)
    for (size_t j = i + 1; j < glyphs.size(); ++j)
      EXPECT_GT(Differing(glyphs[i], glyphs[j]), 20) << "characters " << i << " and " << j << " differ";

  std::vector<bool> hint = Ink(kHint);
  // Five boxes, one for each character of the hint, so the comparison is between lines of equal
  // length.
  std::string fiveBoxes;
  for (int i = 0; i < 5; ++i) fiveBoxes += engine::app::EncodeUtf8(kNoFont);
  std::vector<bool> boxes = Ink(fiveBoxes);
  // More than three times the ink of the first character cannot come from one or two characters of
  // similar weight.
  EXPECT_GT(Count(hint), Count(glyphs[0]) * 3) << "the whole hint is drawn";
  EXPECT_GT(Differing(hint, boxes), 100) << "the hint is not five boxes";
  EXPECT_EQ(Log::Count("no font has character"), 1) << "the hint's characters are not missing";
  EXPECT_EQ(Log::Count(LogLevel::Warning, "fallback font"), 0);
}

}  // namespace
