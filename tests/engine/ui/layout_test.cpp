/*
 * Checks where elements end up on screen for several screen sizes, and how positions and sizes set
 * in code carry through to children and to the Transform. Build lays out five elements on a canvas
 * whose scale is 1 at 1242 x 2688, so at that size canvas units equal pixels and the expected
 * numbers can be worked out by hand. A changed screen size needs one frame to take effect, while
 * changes to an element show at once. Other tests cover a world-space canvas and refused input.
 */
#include <cmath>
#include <limits>

#include "UiTestSupport.h"

using namespace engine;
using uitest::ExpectRect;

namespace {

class LayoutTest : public uitest::UiTest {
 protected:
  // The elements of the table below, on one overlay canvas.
  void Build() {
    canvas = uitest::OverlayCanvas(world, "Canvas");
    GameObject* root = canvas->gameObject();
    stretched = RectTransform::CreateObject(world, "Stretched", root);
    // The anchors span the whole parent, so the size delta is added to the parent's size: 1242 -
    // 40 = 1202 wide and 2688 - 60 = 2628 high. The centred pivot splits the rest into margins of
    // 20 and 30.
    stretched->SetAnchors({0, 0}, {1, 1});
    stretched->set_sizeDelta({-40, -60});

    topRight = RectTransform::CreateObject(world, "TopRight", root);
    topRight->SetAnchors({1, 1}, {1, 1});
    // The pivot is the element's own top-right corner, so the offset places that corner: (1242 -
    // 20, 2688 - 30) = (1222, 2658). Taking off the size gives the lower left corner (1022, 2558).
    topRight->set_pivot({1, 1});
    topRight->set_sizeDelta({200, 100});
    topRight->set_anchoredPosition({-20, -30});

    bottomBar = RectTransform::CreateObject(world, "BottomBar", root);
    // Anchored along the bottom edge: the width follows the parent, with nothing added, and the
    // height is a fixed 150.
    bottomBar->SetAnchors({0, 0}, {1, 0});
    bottomBar->set_pivot({0.5f, 0});
    bottomBar->set_sizeDelta({0, 150});
    bottomBar->set_anchoredPosition({0, 40});

    inner = RectTransform::CreateObject(world, "Inner", topRight->gameObject());
    // A child of topRight, inset by 10 on each side: 1022 + 10 = 1032, and 200 - 20 = 180 wide.
    inner->SetAnchors({0, 0}, {1, 1});
    inner->set_sizeDelta({-20, -20});

    centre = RectTransform::CreateObject(world, "Centre", root);
    // The anchors keep their default, the parent's middle. With the pivot at its lower left
    // corner, the element starts at (621, 1344) and extends up and right.
    centre->set_pivot({0, 0});
    centre->set_sizeDelta({100, 100});
  }

  Canvas* canvas = nullptr;
  RectTransform *stretched = nullptr, *topRight = nullptr, *bottomBar = nullptr, *inner = nullptr, *centre = nullptr;
};

TEST_F(LayoutTest, StretchedAndPinnedElementsFollowTheScreen) {
  Build();
  struct Case {
    int w, h;
    ScreenMatch match;
    float scale;
    Rect stretched, topRight, bottomBar, inner, centre;
  } cases[] = {
      {1242,
       2688,
       ScreenMatch::Height,
       1.0f,
       {20, 30, 1202, 2628},
       {1022, 2558, 200, 100},
       {0, 40, 1242, 150},
       {1032, 2568, 180, 80},
       {621, 1344, 100, 100}},
      {621,
       1344,
       ScreenMatch::Height,
       0.5f,
       {10, 15, 601, 1314},
       {511, 1279, 100, 50},
       {0, 20, 621, 75},
       {516, 1284, 90, 40},
       {310.5f, 672, 50, 50}},
      // Another aspect: the reference canvas is 1512 units wide at scale 1920 / 2688.
      {1080,
       1920,
       ScreenMatch::Height,
       0.7142857f,
       {14.2857f, 21.4286f, 1051.4286f, 1877.1429f},
       {922.857f, 1827.143f, 142.857f, 71.4286f},
       {0, 28.5714f, 1080, 107.1429f},
       {930, 1834.2857f, 128.571f, 57.1429f},
       {540, 960, 71.4286f, 71.4286f}},
      // Matching the width instead: scale 1080 / 1242, the canvas 2208 units high.
      {1080,
       1920,
       ScreenMatch::Width,
       0.8695652f,
       {17.3913f, 26.087f, 1045.2174f, 1867.826f},
       {888.696f, 1806.957f, 173.913f, 86.9565f},
       {0, 34.7826f, 1080, 130.4348f},
       {897.391f, 1815.652f, 156.522f, 69.5652f},
       {540, 960, 86.9565f, 86.9565f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.match == ScreenMatch::Width ? " width" : " height"));
    Screen::SetSize(c.w, c.h);
    // Decides which side sets the scale: the height gives 1920 / 2688, the width 1080 / 1242.
    // Offsets and fixed sizes are multiplied by it, so the stretched width at the first scale is
    // 1080 - 40 * 0.7142857 = 1051.4286.
    canvas->screenMatch = c.match;
    world.StepFrames(1);  // the frame's layout pass picks up the new size
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    const float eps = 0.01f;
    auto check = [&](RectTransform* rt, const Rect& r) {
      SCOPED_TRACE(rt->gameObject()->name);
      ExpectRect(UiQuery::ScreenRect(rt), r.x, r.y, r.width, r.height, eps);
    };
    check(stretched, c.stretched);
    check(topRight, c.topRight);
    check(bottomBar, c.bottomBar);
    check(inner, c.inner);
    check(centre, c.centre);
    // On an overlay canvas a node's world position is its screen position (here: the pivot).
    Vector3 p = topRight->position();
    EXPECT_NEAR(p.x, c.topRight.xMax(), eps);
    EXPECT_NEAR(p.y, c.topRight.yMax(), eps);
  }
}

TEST_F(LayoutTest, LocalRectSizeAndCorners) {
  Build();
  // rect() is measured from the pivot. A top-right pivot puts the lower left corner at minus the
  // full size, a centred one at minus half of it: -1202 / 2 = -601.
  ExpectRect(topRight->rect(), -200, -100, 200, 100);
  ExpectRect(stretched->rect(), -601, -1314, 1202, 2628);
  auto c = inner->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const Vector3 want[] = {{1032, 2568, 0}, {1032, 2648, 0}, {1212, 2648, 0}, {1212, 2568, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c[i].x, want[i].x, 1e-3f) << i;
    EXPECT_NEAR(c[i].y, want[i].y, 1e-3f) << i;
  }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentAtOnce) {
  Build();
  topRight->set_sizeDelta({400, 300});  // no frame in between
  // The pinned corner stays at (1222, 2658), so the larger parent now starts at (822, 2358), and
  // the child 10 further in on both axes.
  ExpectRect(UiQuery::ScreenRect(inner), 832, 2368, 380, 280);
  EXPECT_NEAR(inner->position().x, 1022, 1e-3f);  // the Transform sees the new layout too
}

TEST_F(LayoutTest, AMoveThroughTheTransformIsAdopted) {
  Build();
  RectTransform* e = uitest::Pinned(world, canvas->gameObject(), "E", {100, 100}, {50, 50});
  e->set_position({300, 500, 0});  // screen pixels on an overlay canvas
  // The element is anchored at the canvas's bottom-left corner and the scale is 1, so the pixels
  // translate one to one.
  EXPECT_EQ(e->anchoredPosition(), (Vector2{300, 500}));
  Screen::SetSize(621, 1344);
  world.StepFrames(1);
  // At scale 0.5 the centre is (150, 250) and the size 25, hence 150 - 12.5 = 137.5. Had the move
  // not been adopted, the layout would have put the element back at its old place.
  ExpectRect(UiQuery::ScreenRect(e), 137.5f, 237.5f, 25, 25);
  // And a layout change after the move keeps the adopted position.
  e->set_sizeDelta({100, 100});
  ExpectRect(UiQuery::ScreenRect(e), 125, 225, 50, 50);
  EXPECT_EQ(e->anchoredPosition(), (Vector2{300, 500}));
}

TEST_F(LayoutTest, WorldSpaceCanvasUsesItsTransformAndWorldUnits) {
  RectTransform* root = RectTransform::CreateObject(world, "Label");
  root->gameObject()->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  root->set_position({1, 2, 3});
  root->set_sizeDelta({4, 2});
  // Scaling by a half makes the 4 x 2 rectangle 2 x 1 world units around (1, 2), so it runs from
  // (0, 1.5) to (2, 2.5).
  root->set_localScale({0.5f, 0.5f, 0.5f});
  RectTransform* child = uitest::Pinned(world, root->gameObject(), "Dot", {4, 2}, {2, 2});  // top-right corner
  auto c = root->GetWorldCorners();
  EXPECT_NEAR(c[0].x, 0, 1e-5f);
  EXPECT_NEAR(c[0].y, 1.5f, 1e-5f);
  EXPECT_NEAR(c[2].x, 2, 1e-5f);
  EXPECT_NEAR(c[2].y, 2.5f, 1e-5f);
  Vector3 p = child->position();
  EXPECT_NEAR(p.x, 2, 1e-5f);
  EXPECT_NEAR(p.y, 2.5f, 1e-5f);
  EXPECT_NEAR(p.z, 3, 1e-5f);
}

TEST_F(LayoutTest, NonFiniteValuesAreRefused) {
  Build();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Vector2 before = topRight->anchoredPosition();
  // One bad component refuses the whole call: the valid 0 beside INFINITY must not replace the
  // width of 200. Each of the three calls logs one error.
  topRight->set_anchoredPosition({nan, 0});
  topRight->set_sizeDelta({0, INFINITY});
  topRight->SetAnchors({nan, 0}, {1, 1});
  EXPECT_EQ(topRight->anchoredPosition(), before);
  EXPECT_EQ(topRight->sizeDelta(), (Vector2{200, 100}));
  EXPECT_EQ(topRight->anchorMin(), (Vector2{1, 1}));
  EXPECT_EQ(Log::Count(LogLevel::Error, "RectTransform: non-finite"), 3);
}

TEST_F(LayoutTest, CanvasWithoutARectTransformIsReported) {
  // CreateGameObject gives the object a plain Transform, unlike RectTransform::CreateObject, so
  // the canvas has nothing to lay out.
  world.CreateGameObject("Plain")->AddComponent<Canvas>();
  EXPECT_TRUE(Log::Contains("has no RectTransform"));
}

}  // namespace
