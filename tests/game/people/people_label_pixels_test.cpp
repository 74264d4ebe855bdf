// The people kit's name plate as a player sees it: the content's label drawn offscreen and read
// back. The plate is white, the name dark inside it, and a tail under the plate's middle points
// down at the person, whichever way the person stands.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/people/NameLabel.h"
#include "tests/engine/rendergl/GlTestSupport.h"

namespace {

using namespace engine;
using gltest::Rgba;

// Bright enough to tell from the plate, light enough to tell from the name.
const Color kSky(0.45f, 0.66f, 0.86f);

class LabelPixels : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 220;
  static constexpr float kDistance = 0.8f;

  void SetUp() override {
    std::string why;
    target_ = gltest::SharedTarget(kWidth, kHeight, &why);
    if (!target_) GTEST_SKIP() << "no EGL device, offscreen drawing is not possible here: " << why;
    Brannoc::RegisterGameTypes();
    Resources::SetContentDir(DEADLINE_CONTENT);
    Screen::SetSize(kWidth, kHeight);
    Log::Clear();
    GameObject* g = world.CreateGameObject("Cam");
    g->tag = "MainCamera";
    camera = g->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kSky;
    g->transform()->set_position({0, 0, -kDistance});
  }
  void TearDown() override { Screen::ResetSize(); }

  // The content's label under a stand-in for its person (turned by `yaw`, scaled by `scale`),
  // centred on the origin, showing `name`.
  GameObject* MakeLabel(const std::string& name, float yaw, Vector3 scale) {
    if (person) world.Destroy(person);
    person = world.CreateGameObject("Person");
    person->transform()->set_eulerAngles({0, yaw, 0});
    person->transform()->set_localScale(scale);
    auto prefab = Resources::Load<PrefabAsset>("People/Label");
    EXPECT_TRUE(prefab) << "People/Label";
    if (!prefab) return nullptr;
    GameObject* label = Instantiate(*prefab, person);
    if (!label) return nullptr;
    label->transform()->set_localPosition({0, 0, 0});
    auto* text = label->GetComponentInChildren<Text>(true);
    EXPECT_TRUE(text) << "the label's Name";
    if (text) text->text = name;
    return label;
  }

  void Render() {
    world.StepFrames(2);  // the plate fits its name and turns to the camera
    ASSERT_TRUE(target_->Render(world));
  }
  Rgba At(float x, float y) const {
    return target_->PixelAt(std::clamp(static_cast<int>(std::lround(x)), 0, kWidth - 1),
                            std::clamp(static_cast<int>(std::lround(y)), 0, kHeight - 1));
  }
  // Pixels of [x0, x1) x [y0, y1) (clipped to the frame) for which `pred` holds.
  template <class Pred>
  int Count(float x0, float y0, float x1, float y1, Pred pred) const {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(kHeight, static_cast<int>(y1)); ++y)
      for (int x = std::max(0, static_cast<int>(x0)); x < std::min(kWidth, static_cast<int>(x1)); ++x)
        if (pred(target_->PixelAt(x, y))) ++n;
    return n;
  }

  World world;
  Camera* camera = nullptr;
  GameObject* person = nullptr;

 private:
  engine::app::OffscreenTarget* target_ = nullptr;
};

bool IsWhite(Rgba p) { return p.r > 240 && p.g > 240 && p.b > 240; }
bool IsSky(Rgba p) { return static_cast<bool>(gltest::Near(p, kSky, 6)); }

TEST_F(LabelPixels, APlateReadsWhiteWithADarkNameAndATailPointingDown) {
  struct Case {
    const char* what;
    const char* name;
    float yaw;
    Vector3 scale;
  };
  const Case cases[] = {
      {"a person facing the camera", "Anna", 180, {1, 1, 1}},
      {"a person with their back to the camera", "Anna", 0, {1, 1, 1}},
      {"a person turned sideways", "Bob", 90, {1, 1, 1}},
      {"a mirrored person", "Brutus", 180, {-1, 1, 1}},
      {"a person flipped upside down", "Kim", 180, {1, -1, 1}},
      {"a long name", "Maximilian", 180, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* label = MakeLabel(c.name, c.yaw, c.scale);
    ASSERT_TRUE(label);
    auto* plate = label->GetComponent<Brannoc::NameLabel>();
    ASSERT_TRUE(plate);
    Render();

    // Where the plate lies on screen, from the camera alone (not from the label's own axes, so a
    // plate that turned upside down or away is caught): reference units are 0.002 world units.
    const float unit = 0.002f;
    Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    float pxPerUnit = camera->WorldToScreenPoint({0, 1, 0}).y - centre.y;
    ASSERT_GT(pxPerUnit, 0.0f);
    float w = plate->WidthFor(c.name, 80) * unit * pxPerUnit, h = plate->height * unit * pxPerUnit;
    float left = centre.x - w / 2, right = centre.x + w / 2, bottom = centre.y - h / 2, top = centre.y + h / 2;
    ASSERT_GT(left, 4.0f) << "the plate must fit the frame for the checks below";
    ASSERT_LT(right, kWidth - 4.0f);

    // The plate: white above the name and at both rounded ends.
    float band0 = centre.y + 0.3f * h, band1 = centre.y + 0.42f * h;
    float bandArea = (right - left - h) * (band1 - band0);
    EXPECT_GT(Count(left + h / 2, band0, right - h / 2, band1, IsWhite), 0.9f * bandArea) << "above the name";
    EXPECT_TRUE(IsWhite(At(left + 0.25f * h, centre.y))) << "left end";
    EXPECT_TRUE(IsWhite(At(right - 0.25f * h, centre.y))) << "right end";
    EXPECT_TRUE(IsSky(At(left - 0.3f * h, centre.y))) << "the sky left of the plate";
    EXPECT_TRUE(IsSky(At(right + 0.3f * h, centre.y))) << "the sky right of the plate";

    // The name: dark strokes inside the plate and none outside it.
    int inside = Count(left, bottom, right, top, gltest::IsDark);
    EXPECT_GT(inside, static_cast<int>(0.04f * w * h)) << "the name's strokes";
    EXPECT_EQ(Count(0, 0, kWidth, kHeight, gltest::IsDark), inside) << "no dark pixel outside the plate";
    int firstInk = kWidth, lastInk = -1;
    for (int x = 0; x < kWidth; ++x)
      if (Count(static_cast<float>(x), bottom, static_cast<float>(x + 1), top, gltest::IsDark) > 0) {
        firstInk = std::min(firstInk, x);
        lastInk = x;
      }
    EXPECT_GT(static_cast<float>(firstInk), left + 0.15f * h) << "the name keeps clear of the left end";
    EXPECT_LT(static_cast<float>(lastInk), right - 0.15f * h) << "and of the right end";
    EXPECT_NEAR((firstInk + lastInk) / 2.0f, centre.x, 0.1f * h) << "the name is centred";

    // The tail: white under the plate's middle, the sky under its ends at the same height, and
    // nothing white above the plate (a tail pointing up would be).
    float below = bottom - 0.12f * h;
    EXPECT_TRUE(IsWhite(At(centre.x, below))) << "the tail under the middle";
    EXPECT_TRUE(IsSky(At(left + 0.1f * h, below))) << "under the left corner";
    EXPECT_TRUE(IsSky(At(right - 0.1f * h, below))) << "under the right corner";
    EXPECT_TRUE(IsSky(At(centre.x, top + 0.2f * h))) << "above the plate";
    EXPECT_EQ(Count(left, top + 0.12f * h, right, top + 0.4f * h, IsWhite), 0) << "nothing white above the plate";
    // It narrows towards its tip: at its lower part it is narrower than at the plate.
    auto whiteWidth = [&](float y) { return Count(left, y, right, y + 1, IsWhite); };
    EXPECT_GT(whiteWidth(below), whiteWidth(bottom - 0.24f * h)) << "the tail tapers";
    EXPECT_LT(whiteWidth(below), 0.5f * h) << "a narrow tail, not a second plate";
  }
}

}  // namespace
