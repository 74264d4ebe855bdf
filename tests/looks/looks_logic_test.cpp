// The look checks' own logic on small fixtures: covered shares of a screen box, mirrored labels,
// overlapping and overflowing texts, elements in the banner band, black bars.
#include <gtest/gtest.h>

#include "bots/looks/BarsCheck.h"
#include "bots/looks/LayoutCheck.h"
#include "bots/looks/ScreenGeometry.h"
#include "engine/app/TextMetrics.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"

using engine::Rect;
using engine::Vector3;
using namespace bots::looks;

namespace {

// Feeds hand-made rectangles, segments, label directions, interface pictures and pixel buffers to
// the look checks and compares the answers with figures worked out by hand. Apart from the text
// measuring test, each test walks a table of named cases, and the name is streamed into the
// failure message so a broken row can be told from its neighbours. Two small builders, one for
// texts and one for frames, keep the tables short. Screen rectangles here have y growing upwards
// from the bottom edge.
const Rect kScreen(0, 0, 1000, 2000);

// The share is taken of the whole box, including what lies off screen. In the fifth case the box
// has 200 x 400 = 80000 units of area; 100 x 300 are on screen and the cover takes the lowest 100
// x 100 of those, leaving 20000, or 0.25. Overlapping covers must be joined, not summed: two
// widths of 60 sharing 20 hide exactly 100. A box without area cannot be divided by its area, so
// it counts as 1 or 0 by whether its point is free.
TEST(LooksVictimBox, TheUncoveredShareIsTheAreaLeftOnScreenAndOutsideEveryCover) {
  struct Case {
    const char* what;
    Rect box;
    std::vector<Rect> covers;
    float share;
  } cases[] = {
      {"in the open", {100, 100, 200, 400}, {}, 1.0f},
      {"half under the notebook", {100, 100, 200, 400}, {{0, 0, 1000, 300}}, 0.5f},
      {"under the notebook entirely", {100, 100, 200, 400}, {{0, 0, 1000, 1000}}, 0.0f},
      {"half off the left edge", {-100, 100, 200, 400}, {}, 0.5f},
      {"half off the left, a quarter below and some under the band",
       {-100, -100, 200, 400},
       {{0, 0, 1000, 100}},
       0.25f},
      {"two overlapping covers count once", {0, 0, 100, 100}, {{0, 0, 60, 100}, {40, 0, 60, 100}}, 0.0f},
      {"two covers leave a gap", {0, 0, 100, 100}, {{0, 0, 30, 100}, {70, 0, 30, 100}}, 0.4f},
      {"off screen", {1200, 100, 100, 100}, {}, 0.0f},
      {"a point in the open", {500, 500, 0, 0}, {}, 1.0f},
      {"a point under a cover", {500, 500, 0, 0}, {{400, 400, 200, 200}}, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(UncoveredFraction(c.box, kScreen, c.covers), c.share, 1e-4f) << c.what;
}

TEST(LooksLabels, AMirroredLabelIsTold) {
  // The screen size is static and outlives a test's world, so it is put back before the camera is
  // used.
  engine::Screen::ResetSize();
  engine::World world;
  engine::GameObject* g = world.CreateGameObject("Cam");
  g->tag = "MainCamera";
  auto* cam = g->AddComponent<engine::Camera>();
  // A label reads properly when a step along its right vector moves rightwards on screen. For the
  // turned label, x over depth goes from 2/8 = 0.25 to 2.9/7.7 = 0.38, so it still reads. A point
  // behind the camera gives false whichever way the label runs.
  struct Case {
    const char* what;
    Vector3 point, right;
    bool reads;
  } cases[] = {
      {"facing the camera", {0, 0, 5}, {1, 0, 0}, true},
      {"mirrored", {0, 0, 5}, {-1, 0, 0}, false},
      {"turned a little", {2, 1, 8}, {0.9f, 0, -0.3f}, true},
      {"behind the camera", {0, 0, -5}, {1, 0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadsLeftToRight(*cam, c.point, c.right), c.reads) << c.what;
  // a label seen after a half turn reads the other way round
  g->transform()->set_eulerAngles({0, 180, 0});
  // The camera now looks along negative z, so this point, behind it before, is in front, and world
  // +x runs to its left.
  EXPECT_FALSE(ReadsLeftToRight(*cam, {0, 0, -5}, {1, 0, 0}));
  EXPECT_TRUE(ReadsLeftToRight(*cam, {0, 0, -5}, {-1, 0, 0}));
}

TEST(LooksLabels, ASegmentThroughAPropIsHidden) {
  // Centre and full size, so the box spans -1 to 1 on each axis; that is why a segment ending at x
  // = -1.5 stops short.
  engine::Bounds box({0, 0, 0}, {2, 2, 2});
  // The last case needs more than comparing ranges axis by axis: the segment's x and y ranges both
  // overlap the box, but it follows y = x + 2.5 and is already at 1.5 when x reaches -1.
  struct Case {
    const char* what;
    Vector3 a, b;
    bool hits;
  } cases[] = {
      {"straight through", {-5, 0, 0}, {5, 0, 0}, true},
      {"ends inside", {-5, 0, 0}, {0, 0, 0}, true},
      {"stops short", {-5, 0, 0}, {-1.5f, 0, 0}, false},
      {"passes above", {-5, 2, 0}, {5, 2, 0}, false},
      {"diagonal through a corner", {-2, -2, 0}, {2, 2, 0}, true},
      {"diagonal past a corner", {-2, 0.5f, 0}, {0.5f, 3, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SegmentHitsBox(c.a, c.b, box), c.hits) << c.what;
}

// The path fills the first two fields, so a finding can be traced to its fixture. A higher order
// is drawn later, on top of lower ones.
ShownText TextAt(const std::string& path, Rect bounds, int order, float overflow = 0) {
  return ShownText{path, path, bounds, overflow, order};
}

TEST(LooksLayout, OverlapsOverflowsAndTheBannerBandAreFound) {
  const Rect band(0, 0, 1000, 100);
  const Finding where{"layout", "9:16", "notebook map0", "Playing", ""};
  // A picture lists texts, then covering panels, then buttons. The overlapping pair shares x 300
  // to 400 and y 540 to 580; moved to y = 580 the second text merely touches the first, which is
  // no finding. A panel of order 1 hides a text of order 0 but not one of order 2, so that pair
  // cannot clash.
  struct Case {
    const char* what;
    UiPicture picture;
    std::vector<std::string> found;  // a word of each finding, in order
  } cases[] = {
      {"apart", {{TextAt("A", {100, 500, 300, 80}, 0), TextAt("B", {100, 700, 300, 80}, 1)}, {}, {}}, {}},
      {"overlapping",
       {{TextAt("A", {100, 500, 300, 80}, 0), TextAt("B", {300, 540, 300, 80}, 1)}, {}, {}},
       {"overlap"}},
      {"touching edges only", {{TextAt("A", {100, 500, 300, 80}, 0), TextAt("B", {100, 580, 300, 80}, 1)}, {}, {}}, {}},
      {"the lower one under an opaque panel",
       {{TextAt("A", {100, 500, 300, 80}, 0), TextAt("B", {300, 540, 300, 80}, 2)},
        {{"Panel", {0, 0, 1000, 1000}, 1}},
        {}},
       {}},
      {"both above the panel",
       {{TextAt("A", {100, 500, 300, 80}, 2), TextAt("B", {300, 540, 300, 80}, 3)},
        {{"Panel", {0, 0, 1000, 1000}, 1}},
        {}},
       {"overlap"}},
      {"overflowing", {{TextAt("A", {100, 500, 300, 80}, 0, 0.6f)}, {}, {}}, {"overflows"}},
      {"a text in the band", {{TextAt("A", {100, 50, 300, 80}, 0)}, {}, {}}, {"banner band"}},
      {"a button in the band", {{}, {}, {{"Button", {400, 20, 300, 140}, 0}}}, {"banner band"}},
      {"a button above the band", {{}, {}, {{"Button", {400, 120, 300, 140}, 0}}}, {}},
      {"a button in the band under a later panel",
       {{}, {{"Ad", {0, 0, 1000, 2000}, 5}}, {{"Button", {400, 20, 300, 140}, 0}}},
       {}},
  };
  for (const Case& c : cases) {
    Findings f = CheckPicture(c.picture, band, where);
    // Must stay an ASSERT: the loop below indexes both lists by the same i, so unequal sizes would
    // read past the end of one.
    ASSERT_EQ(f.size(), c.found.size()) << c.what << (f.empty() ? "" : ": " + f[0].Line());
    for (size_t i = 0; i < f.size(); ++i) {
      EXPECT_NE(f[i].detail.find(c.found[i]), std::string::npos) << c.what << ": " << f[i].Line();
      EXPECT_EQ(f[i].map, "notebook map0");
      EXPECT_EQ(f[i].state, "Playing");
    }
  }
}

TEST(LooksLayout, TextIsMeasuredAsTheRendererLaysItOut) {
  engine::app::TextMetrics metrics;
  // Centred on the origin, so centred text should have its middle near x = 0.
  const Rect rect(-200, -50, 400, 100);
  // one short word fits, centred
  auto fit = metrics.Measure("Hi", rect, 40, engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(fit.lines, 1);
  EXPECT_GT(fit.bounds.width, 20);
  EXPECT_LT(fit.bounds.width, 100);
  EXPECT_NEAR(fit.bounds.center().x, 0, 2);
  // a word wider than the rectangle is never cut: it passes both sides
  auto wide = metrics.Measure("Unbreakablewordthatgoesonandon", rect, 60, engine::TextAnchor::MiddleCenter);
  EXPECT_GT(wide.bounds.width, rect.width);
  EXPECT_LT(wide.bounds.xMin(), rect.xMin());
  // words wrap onto more lines, which pass the rectangle's height
  auto tall = metrics.Measure("one two three four five six seven eight", rect, 60, engine::TextAnchor::UpperLeft);
  EXPECT_GT(tall.lines, 2);
  EXPECT_GT(tall.bounds.height, rect.height);
  // bold is wider than regular
  auto bold = metrics.Measure("Hi there", rect, 40, engine::TextAnchor::MiddleLeft, true);
  auto regular = metrics.Measure("Hi there", rect, 40, engine::TextAnchor::MiddleLeft, false);
  EXPECT_GT(bold.bounds.width, regular.bounds.width);
  EXPECT_EQ(metrics.Measure("", rect, 40, engine::TextAnchor::MiddleLeft).lines, 0);
}

// Builds four bytes a pixel with the fourth left at 255. Rows run from the bottom up, so a top bar
// fills the last ones: with h = 100 and barTop = 5, rows 95 to 99.
std::vector<uint8_t> Frame(int w, int h, int barLeft, int barRight, int barTop, uint8_t grey) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool bar = x < barLeft || x >= w - barRight || y >= h - barTop;
      size_t i = (static_cast<size_t>(y) * w + x) * 4;
      px[i] = px[i + 1] = px[i + 2] = bar ? 0 : grey;
    }
  return px;
}

// The night scene is a uniform 6, close to the bars' 0, and must still count as picture. With no
// bottom bar ever drawn, a top bar reported at the bottom shows that the row order was flipped.
TEST(LooksBars, LetterboxBarsAreMeasuredAndADarkSceneIsNotABar) {
  struct Case {
    const char* what;
    int left, right, top;
    uint8_t grey;
    Bars expect;
  } cases[] = {
      {"filled", 0, 0, 0, 120, {0, 0, 0, 0}},
      {"pillarboxed", 7, 7, 0, 120, {7, 7, 0, 0}},
      {"a bar on top", 0, 0, 5, 120, {0, 0, 5, 0}},
      {"a night scene", 0, 0, 0, 6, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Bars b = FindBars(Frame(60, 100, c.left, c.right, c.top, c.grey), 60, 100);
    EXPECT_EQ(b.left, c.expect.left) << c.what;
    EXPECT_EQ(b.right, c.expect.right) << c.what;
    EXPECT_EQ(b.top, c.expect.top) << c.what;
    EXPECT_EQ(b.bottom, c.expect.bottom) << c.what;
    EXPECT_EQ(b.any(), c.expect.any()) << c.what;
  }
}

}  // namespace
