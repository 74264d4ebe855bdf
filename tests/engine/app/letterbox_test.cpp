// Fitting the game's portrait screen into targets of other shapes, and mapping window pointer
// positions back into screen pixels.
#include "engine/app/Letterbox.h"

#include <gtest/gtest.h>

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

struct PortraitCase {
  const char* name;
  int w, h;
  int sw, sh;
};

TEST(Letterbox, PortraitScreenSizeCapsTheWidth) {
  const float aspect = 1242.0f / 2688.0f;
  const PortraitCase cases[] = {
      {"the design aspect is kept", 621, 1344, 621, 1344},
      {"narrower than the design is kept", 400, 1344, 400, 1344},
      {"landscape keeps the height at the design aspect", 1600, 900, 416, 900},
      {"square too", 1000, 1000, 462, 1000},
      {"a zero size is taken as 1", 0, 0, 1, 1},
  };
  for (const PortraitCase& c : cases) {
    SCOPED_TRACE(c.name);
    int sw = 0, sh = 0;
    engine::app::PortraitScreenSize(c.w, c.h, aspect, sw, sh);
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
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vector2 p = engine::app::WindowToScreen(c.x, c.y, c.ww, c.wh, c.fw, c.fh, c.sw, c.sh);
    EXPECT_NEAR(p.x, c.expected.x, 0.75f);
    EXPECT_NEAR(p.y, c.expected.y, 0.75f);
  }
}

}  // namespace
