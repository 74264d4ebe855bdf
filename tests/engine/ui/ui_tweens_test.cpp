/*
 * Runs UI tweens on one pinned image by stepping the world's clock by hand, and checks their
 * values midway and after their end. The fixture builds canvas, rectangle and image as member
 * initialisers, so they exist before SetUp runs and must stay declared in this order.
 */
#include "UiTestSupport.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

class UiTweensTest : public uitest::UiTest {
 protected:
  Canvas* canvas = uitest::OverlayCanvas(world, "Canvas");
  RectTransform* rt = uitest::Pinned(world, canvas->gameObject(), "E", {100, 100}, {50, 50});
  Image* image = rt->gameObject()->AddComponent<Image>();
};

TEST_F(UiTweensTest, FadeColourAndFillReachTheirEndsExactly) {
  image->color = {0.2f, 0.4f, 0.6f, 1};
  image->type = ImageType::Filled;
  UiTweens::Fade(image, 0, 0.5f);
  UiTweens::FillAmount(image, 0.25f, 0.5f);
  world.StepSeconds(0.25);
  EXPECT_GT(image->color.a, 0.0f);
  EXPECT_LT(image->color.a, 1.0f);
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);  // a fade leaves the colour alone
  // 0.25 + 0.3 s passes the 0.5 s duration; the plain EXPECT_EQ below then demands the exact end
  // value, not a close one.
  world.StepSeconds(0.3);
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_EQ(image->fillAmount(), 0.25f);
  UiTweens::ColorTo(image, Color::Red(), 0.2f);
  world.StepSeconds(0.3);
  EXPECT_EQ(image->color, Color::Red());
}

TEST_F(UiTweensTest, GroupAlphaAndAnchoredPosition) {
  auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
  UiTweens::FadeGroup(group, 0.25f, 0.2f);
  UiTweens::AnchorPos(rt, {400, 300}, 0.2f);
  world.StepSeconds(0.3);
  EXPECT_EQ(group->alpha, 0.25f);
  // The tween changed the group, not the image, so the image has to take the 0.25 from its group.
  EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.25f);
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{400, 300}));
  // The 50 x 50 rectangle is centred on its position: 400 - 25 = 375 and 300 - 25 = 275.
  uitest::ExpectRect(UiQuery::ScreenRect(rt), 375, 275, 50, 50);
}

TEST_F(UiTweensTest, ATweenOfADestroyedGraphicStopsAndDeadTargetsAreRefused) {
  UiTweens::Fade(image, 0, 1);
  world.StepSeconds(0.1);
  // The fade still has 0.9 s to run here, so the next step would reach a dead image if the tween
  // lived on.
  world.Destroy(image->gameObject());
  world.StepSeconds(1);  // no crash: the tween died with its target
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  UiTweens::Fade(nullptr, 0, 1);
  EXPECT_TRUE(Log::Contains("UiTweens: Fade of a missing or destroyed target"));
}

}  // namespace
