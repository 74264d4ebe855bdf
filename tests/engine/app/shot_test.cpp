// Pictures take the game's screen at their own shape: edge to edge for every portrait shape
// from 9:21 to 3:4, bars only for shapes outside it.
#include "engine/app/Shot.h"

#include <gtest/gtest.h>

#include "engine/app/offscreen/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

using namespace engine;

// Which edges of a picture are bars: lines of pure black from end to end.
struct Edges {
  bool left = false, right = false, bottom = false, top = false;
};

// Each edge starts as a bar and loses that at its first lit pixel, so one lit pixel is enough to
// clear it. Corners count for two edges: with bars left and right, the bottom row is black at both
// ends but lit between them, so `bottom` ends false.
Edges BarsOf(const app::OffscreenTarget& t) {
  auto black = [&](int x, int y) {
    app::OffscreenTarget::Rgba p = t.PixelAt(x, y);
    // Allows for slight rounding in the drawn colour.
    return p.r < 3 && p.g < 3 && p.b < 3;
  };
  Edges e{true, true, true, true};
  for (int y = 0; y < t.height(); ++y) {
    e.left = e.left && black(0, y);
    e.right = e.right && black(t.width() - 1, y);
  }
  for (int x = 0; x < t.width(); ++x) {
    e.bottom = e.bottom && black(x, 0);
    e.top = e.top && black(x, t.height() - 1);
  }
  return e;
}

struct ShapeCase {
  const char* name;
  int w, h;
  bool inRange;
  Edges bars;
};

class ShotShapes : public ::testing::Test {
 protected:
  // The screen size is static and outlives each World, so it is put back for the tests that
  // follow.
  void TearDown() override { Screen::ResetSize(); }
};

TEST_F(ShotShapes, PortraitShapesFillThePictureAndOthersGetBars) {
  // Empty braces mean no bars. At 128 x 128 a 3:4 view is 96 wide, leaving 16 black columns on
  // each side; at 42 x 126 a 9:21 view is 98 high, leaving 14 rows above and below.
  const ShapeCase cases[] = {
      {"3:4", 96, 128, true, {}},
      {"9:16", 72, 128, true, {}},
      {"9:19.5", 62, 134, true, {}},
      {"9:21", 54, 126, true, {}},
      {"1:1 shows 3:4 with bars left and right", 128, 128, false, {true, true, false, false}},
      {"1:3 shows 9:21 with bars above and below", 42, 126, false, {false, false, true, true}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(app::UseShotScreen(c.w, c.h), c.inRange);
    EXPECT_EQ(Screen::height(), Screen::kDefaultHeight) << "the interface scale stays 1";
    World world;
    auto* cam = world.CreateGameObject("Cam")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    // Every channel is far above the black limit (the lowest, 0.2, is about 51 of 255), so the
    // game's own pixels can't pass for a bar.
    cam->backgroundColor = Color(0.9f, 0.6f, 0.2f);
    world.StepFrames(1);
    std::string why;
    auto target = app::OffscreenTarget::Create(c.w, c.h, &why);
    if (!target) GTEST_SKIP() << "no offscreen drawing here: " << why;
    ASSERT_TRUE(target->Render(world));
    Edges e = BarsOf(*target);
    EXPECT_EQ(e.left, c.bars.left);
    EXPECT_EQ(e.right, c.bars.right);
    EXPECT_EQ(e.bottom, c.bars.bottom);
    EXPECT_EQ(e.top, c.bars.top);
  }
}

}  // namespace
