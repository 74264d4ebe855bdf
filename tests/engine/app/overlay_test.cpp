// The device-service overlays: what they show and what a tap on them does (the window's path
// for clicks while an ad or the rating popup covers the game).
#include <gtest/gtest.h>

#include "engine/app/ServiceOverlays.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"

namespace {

using namespace engine;
using engine::app::AdOverlayLayout;
using engine::app::OverlayState;
using engine::app::RatingOverlayLayout;

class Overlays : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(621, 1344); }
  void TearDown() override { Screen::ResetSize(); }

  // Puts a full-screen ad of `format` on screen (the simulated service's whole path).
  void ShowAd(FullscreenAds& format) {
    Sdk& sdk = Sdk::Get();
    sdk.ads.Initialize();
    world.StepFrames(2);
    format.Load("unit");
    world.StepSeconds(sdk.config().loadLatency + 0.1);
    ASSERT_TRUE(format.IsReady("unit"));
    format.Show("unit");
    world.StepFrames(2);
    ASSERT_TRUE(sdk.ads.IsShowingFullscreenAd());
  }

  World world;
};

TEST_F(Overlays, AWorldWithoutServicesShowsAndTakesNothing) {
  OverlayState st = OverlayState::Of(world);
  EXPECT_FALSE(st.ad);
  EXPECT_FALSE(st.rating);
  EXPECT_FALSE(engine::app::ServiceOverlayShown(world));
  EXPECT_FALSE(engine::app::TapServiceOverlays(world, {300, 600}));
  EXPECT_EQ(world.FindSystem<Sdk>(), nullptr) << "looking must not create the services";
}

TEST_F(Overlays, TheAdCountsDownThenOffersTheCloseButton) {
  ShowAd(Sdk::Get().ads.interstitial);
  OverlayState early = OverlayState::Of(world);
  EXPECT_TRUE(early.ad);
  EXPECT_FALSE(early.rewarded);
  EXPECT_GT(early.secondsLeft, 4.0f);
  EXPECT_FALSE(early.closeVisible);
  EXPECT_TRUE(early.rewardText.empty());

  world.StepSeconds(3.5);  // 40% of the 5 s ad left
  OverlayState late = OverlayState::Of(world);
  EXPECT_TRUE(late.ad);
  EXPECT_LT(late.secondsLeft, 2.0f);
  EXPECT_TRUE(late.closeVisible);
}

TEST_F(Overlays, ARewardedAdSaysWhatItEarns) {
  ShowAd(Sdk::Get().ads.rewarded);
  OverlayState st = OverlayState::Of(world);
  EXPECT_TRUE(st.rewarded);
  AdReward reward;
  EXPECT_NE(st.rewardText.find(reward.label), std::string::npos) << st.rewardText;
}

TEST_F(Overlays, TapsOnTheAd) {
  ShowAd(Sdk::Get().ads.interstitial);
  AdOverlayLayout l = AdOverlayLayout::For(Screen::width(), Screen::height());
  EXPECT_TRUE(l.panel.Contains(l.badge.center()));

  // Before the close button shows, its place is just the advert: tapping clicks the ad.
  EXPECT_TRUE(engine::app::TapServiceOverlays(world, l.badge.center()));
  world.StepFrames(1);
  EXPECT_TRUE(Sdk::Get().ads.IsShowingFullscreenAd());
  EXPECT_EQ(Sdk::Get().ads.journal().Count("onInterstitialClicked"), 1);

  world.StepSeconds(3.5);
  EXPECT_TRUE(engine::app::TapServiceOverlays(world, l.badge.center()));
  world.StepFrames(2);
  EXPECT_FALSE(Sdk::Get().ads.IsShowingFullscreenAd());
  EXPECT_FALSE(engine::app::ServiceOverlayShown(world));
}

TEST_F(Overlays, TheRatingPopupClosesFromItsButtonsOnly) {
  Sdk::Get().rating.ForceShow();
  ASSERT_TRUE(engine::app::ServiceOverlayShown(world));
  RatingOverlayLayout l = RatingOverlayLayout::For(Screen::width(), Screen::height());
  for (const Rect& star : l.stars) EXPECT_TRUE(l.card.Contains(star.center()));

  // A tap outside the card is swallowed: the popup stays.
  EXPECT_TRUE(engine::app::TapServiceOverlays(world, {5, 5}));
  EXPECT_TRUE(Sdk::Get().rating.IsShown());

  struct Case {
    const char* name;
    Vector2 at;
  };
  const Case cases[] = {{"a star", l.stars[3].center()}, {"not now", l.notNow.center()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sdk::Get().rating.ForceShow();
    EXPECT_TRUE(engine::app::TapServiceOverlays(world, c.at));
    EXPECT_FALSE(Sdk::Get().rating.IsShown());
  }
}

TEST_F(Overlays, LayoutsScaleWithTheScreen) {
  AdOverlayLayout small = AdOverlayLayout::For(621, 1344);
  AdOverlayLayout big = AdOverlayLayout::For(1242, 2688);
  EXPECT_NEAR(big.badge.width, small.badge.width * 2, 0.01f);
  EXPECT_NEAR(big.advert.center().x, 621, 0.01f);
  RatingOverlayLayout r = RatingOverlayLayout::For(1242, 2688);
  EXPECT_TRUE(r.card.Contains(r.notNow.center()));
  EXPECT_LT(r.stars[0].xMax(), r.stars[1].x) << "stars do not overlap";
}

}  // namespace
