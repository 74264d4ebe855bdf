// Fitting the game's portrait screen into targets of other shapes, the screen each portrait
// shape gets, and mapping window pointer positions back into screen pixels.
#include "engine/app/Letterbox.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::app::Letterbox;

struct FitCase {
  const char* name;
  int sw, sh, tw, th;
  Rect view;
  float scale;
};

TEST(Letterbox, FitsTheScreenCentredKeepingItsAspect) {
  const FitCase cases[] = {
      {"same size", 621, 1344, 621, 1344, {0, 0, 621, 1344}, 1.0f},
      {"half size", 1242, 2688, 621, 1344, {0, 0, 621, 1344}, 0.5f},
      {"landscape target: bars left and right", 1242, 2688, 800, 600, {261, 0, 277, 600}, 600.0f / 2688.0f},
      {"wider portrait target: bars left and right", 100, 200, 200, 200, {50, 0, 100, 200}, 1.0f},
      {"taller target: bars above and below", 100, 200, 100, 400, {0, 100, 100, 200}, 1.0f},
      {"zero sizes are taken as 1", 0, 0, 0, 0, {0, 0, 1, 1}, 1.0f},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Letterbox b = Letterbox::Fit(c.sw, c.sh, c.tw, c.th);
    EXPECT_FLOAT_EQ(b.view.x, c.view.x);
    EXPECT_FLOAT_EQ(b.view.y, c.view.y);
    EXPECT_FLOAT_EQ(b.view.width, c.view.width);
    EXPECT_FLOAT_EQ(b.view.height, c.view.height);
    EXPECT_FLOAT_EQ(b.scale, c.scale);
  }
}

TEST(Letterbox, TargetAndScreenPixelsMapBothWays) {
  Letterbox b = Letterbox::Fit(1242, 2688, 800, 600);
  Vector2 corner = b.ScreenToTarget(Vector2{0, 0});
  EXPECT_FLOAT_EQ(corner.x, b.view.x);
  EXPECT_FLOAT_EQ(corner.y, 0);
  Vector2 centre = b.TargetToScreen(Vector2{400, 300});
  // Within the rounding of the view to whole pixels.
  EXPECT_NEAR(centre.x, 621, 2.5f);
  EXPECT_NEAR(centre.y, 1344, 2.5f);
  // A point over the left bar lies left of the screen.
  EXPECT_LT(b.TargetToScreen(Vector2{10, 300}).x, 0);
}

// Every shape the game lays out for gets a screen of its own shape at the reference height, and
// a picture of that shape shows it edge to edge; shapes outside 9:21..3:4 take the nearest one.
struct ShapeCase {
  const char* name;
  int w, h;      // the shape, or a picture of that shape
  int sw;        // the screen's width at the height 2688
  bool inRange;  // false: clamped
  Rect view;     // where the screen lands in a picture of w x h
};

TEST(Letterbox, EachPortraitShapeGetsAScreenOfItsOwnShape) {
  const ShapeCase cases[] = {
      {"3:4, the widest", 1008, 1344, 2016, true, {0, 0, 1008, 1344}},
      {"9:16", 756, 1344, 1512, true, {0, 0, 756, 1344}},
      {"9:19.5, the default", 621, 1344, 1242, true, {0, 0, 621, 1344}},
      {"9:21, the narrowest", 576, 1344, 1152, true, {0, 0, 576, 1344}},
      {"an odd picture size fills without a bar", 1000, 1777, 1513, true, {0, 0, 1000, 1777}},
      {"the shape alone, 9:16", 9, 16, 1512, true, {0, 0, 9, 16}},
      {"1:1 takes 3:4, bars left and right", 1344, 1344, 2016, false, {168, 0, 1008, 1344}},
      {"1:3 takes 9:21, bars above and below", 448, 1344, 1152, false, {0, 149, 448, 1045}},
      {"landscape takes 3:4", 1600, 900, 2016, false, {462, 0, 675, 900}},
      {"a zero size is taken as 1:1", 0, 0, 2016, false, {0, 0, 1, 1}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    int sw = 0, sh = 0;
    bool clamped = !c.inRange;
    engine::Screen::SizeForShape(c.w, c.h, sw, sh, &clamped);
    EXPECT_EQ(sw, c.sw);
    EXPECT_EQ(sh, engine::Screen::kDefaultHeight);
    EXPECT_EQ(clamped, !c.inRange);
    Letterbox b = Letterbox::Fit(sw, sh, c.w, c.h);
    EXPECT_FLOAT_EQ(b.view.x, c.view.x);
    EXPECT_FLOAT_EQ(b.view.y, c.view.y);
    EXPECT_FLOAT_EQ(b.view.width, c.view.width);
    EXPECT_FLOAT_EQ(b.view.height, c.view.height);
  }
}

TEST(Letterbox, SetShapeSetsTheScreenAndSaysWhenItClamped) {
  EXPECT_TRUE(engine::Screen::SetShape(9, 16));
  EXPECT_EQ(engine::Screen::width(), 1512);
  EXPECT_EQ(engine::Screen::height(), 2688);
  EXPECT_FALSE(engine::Screen::SetShape(1, 3));
  EXPECT_EQ(engine::Screen::width(), 1152);
  engine::Screen::ResetSize();
  EXPECT_EQ(engine::Screen::width(), 1242);
}

struct WindowCase {
  const char* name;
  int fw, fh;  // framebuffer
  int sw, sh;  // the game's screen
  bool inRange;
};

TEST(Letterbox, TheWindowScreenFollowsTheFramebufferWithinThePortraitShapes) {
  const WindowCase cases[] = {
      {"3:4 as it is", 600, 800, 600, 800, true},
      {"9:16 as it is", 450, 800, 450, 800, true},
      {"the default shape as it is", 621, 1344, 621, 1344, true},
      {"9:21 as it is", 450, 1050, 450, 1050, true},
      {"1:1 keeps its height at 3:4", 1000, 1000, 750, 1000, false},
      {"landscape keeps its height at 3:4", 1600, 900, 675, 900, false},
      {"1:3 keeps its width at 9:21", 400, 1200, 400, 933, false},
      {"a zero size is taken as 1 x 1", 0, 0, 1, 1, false},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    int sw = 0, sh = 0;
    EXPECT_EQ(engine::app::WindowScreenSize(c.fw, c.fh, sw, sh), c.inRange);
    EXPECT_EQ(sw, c.sw);
    EXPECT_EQ(sh, c.sh);
  }
}

struct PointerCase {
  const char* name;
  double x, y;  // window units, origin top-left
  int ww, wh;   // window size
  int fw, fh;   // framebuffer size
  int sw, sh;   // game screen
  Vector2 expected;
};

TEST(Letterbox, WindowPointsBecomeScreenPixels) {
  const PointerCase cases[] = {
      {"top-left of the window is the screen's top-left", 0, 0, 300, 600, 300, 600, 300, 600, {0, 600}},
      {"y is flipped", 100, 450, 300, 600, 300, 600, 300, 600, {100, 150}},
      {"a dense display doubles the framebuffer", 100, 450, 300, 600, 600, 1200, 600, 1200, {200, 300}},
      {"the screen may be smaller than the framebuffer", 150, 300, 300, 600, 300, 600, 150, 300, {75, 150}},
      {"landscape: the centre maps to the centre", 400, 200, 800, 400, 800, 400, 185, 400, {92.5f, 200}},
      {"landscape: a point over a bar is clamped to the edge", 10, 200, 800, 400, 800, 400, 185, 400, {0, 200}},
      {"outside the window is clamped", -50, 700, 300, 600, 300, 600, 300, 600, {0, 0}},
      {"3:4 fills the window: its corner is the screen's", 600, 800, 600, 800, 600, 800, 600, 800, {600, 0}},
      {"very tall: the bars above and below are skipped", 200, 600, 400, 1200, 400, 1200, 400, 933, {200, 467}},
      {"very tall: a point on the top bar is clamped to the top", 200, 50, 400, 1200, 400, 1200, 400, 933, {200, 933}},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vector2 p = engine::app::WindowToScreen(c.x, c.y, c.ww, c.wh, c.fw, c.fh, c.sw, c.sh);
    EXPECT_NEAR(p.x, c.expected.x, 0.75f);
    EXPECT_NEAR(p.y, c.expected.y, 0.75f);
  }
}

}  // namespace
