// The device-service overlays: what they show and what a tap on them does (the window's path
// for clicks while an ad, the rating popup or the mediation debugger covers the game).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/ServiceOverlays.h"
#include "engine/app/TextMetrics.h"
#include "engine/app/offscreen/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using engine::app::AdOverlayLayout;
using engine::app::DebuggerOverlayLayout;
using engine::app::OverlayState;
using engine::app::RatingOverlayLayout;

class Overlays : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(621, 1344); }
  void TearDown() override { Screen::ResetSize(); }

  // Puts a full-screen ad of `format` on screen (the simulated service's whole path).
  void ShowAd(FullscreenAds& format, const std::string& reward = "") {
    Sdk& sdk = Sdk::Get();
    sdk.ads.Initialize();
    world.StepFrames(2);
    format.Load("unit");
    world.StepSeconds(sdk.config().loadLatency + 0.1);
    ASSERT_TRUE(format.IsReady("unit"));
    format.Show("unit", "", reward);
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

TEST_F(Overlays, ARewardedAdSaysWhatItEarnsInTheGamesWords) {
  ShowAd(Sdk::Get().ads.rewarded, "Skip this level");
  OverlayState st = OverlayState::Of(world);
  EXPECT_TRUE(st.rewarded);
  EXPECT_EQ(st.rewardText, engine::app::RewardLine("Skip this level"));
  EXPECT_NE(st.rewardText.find("Skip this level"), std::string::npos) << st.rewardText;
  EXPECT_EQ(st.rewardText.find("coins"), std::string::npos) << "the network's own reward is not the game's";

  // Once the ad is over, its words go with it.
  world.StepSeconds(Sdk::Get().config().adLength + 1);
  ASSERT_FALSE(Sdk::Get().ads.IsShowingFullscreenAd());
  EXPECT_EQ(Sdk::Get().ads.ShowingAdRewardText(), "");
}

TEST_F(Overlays, WithoutWordsTheRewardLineStaysGeneralAndAnInterstitialHasNone) {
  EXPECT_NE(engine::app::RewardLine("").find("reward"), std::string::npos);
  EXPECT_NE(engine::app::RewardLine(""), engine::app::RewardLine("Unlock Piano"));

  ShowAd(Sdk::Get().ads.interstitial, "Unlock Piano");
  OverlayState st = OverlayState::Of(world);
  EXPECT_FALSE(st.rewarded);
  EXPECT_TRUE(st.rewardText.empty()) << st.rewardText;
  EXPECT_EQ(Sdk::Get().ads.ShowingAdRewardText(), "") << "an interstitial earns nothing";
}

// The rewards the game names, on one line inside the gold pill at the narrowest shape (the
// overlay draws it at 68 reference units, bold).
TEST_F(Overlays, TheGamesRewardsFitTheirPill) {
  engine::app::TextMetrics metrics;
  AdOverlayLayout l = AdOverlayLayout::For(1152, 2688);
  for (const std::string& reward :
       {std::string("Skip this level"), std::string("Unlock Monster truck"), engine::app::RewardLine("")}) {
    SCOPED_TRACE(reward);
    engine::app::MeasuredText m =
        metrics.Measure(engine::app::RewardLine(reward), l.rewardLine, 68, TextAnchor::MiddleCenter, true);
    EXPECT_EQ(m.lines, 1);
    EXPECT_GE(m.bounds.x, l.rewardLine.x + l.rewardLine.height * 0.3f) << "clear of the pill's round ends";
    EXPECT_LE(m.bounds.xMax(), l.rewardLine.xMax() - l.rewardLine.height * 0.3f);
  }
}

TEST_F(Overlays, ARewardedAdWithoutWordsShowsTheGeneralLine) {
  ShowAd(Sdk::Get().ads.rewarded);
  EXPECT_EQ(OverlayState::Of(world).rewardText, engine::app::RewardLine(""));
}

// Every portrait shape the game takes, at the reference height (the screen's width follows).
struct ShapeCase {
  const char* name;
  int across, tall;
  int Width() const { return static_cast<int>(std::lround(2688.0 * across / tall)); }
};
const ShapeCase kShapes[] = {{"4:3", 3, 4}, {"9:16", 9, 16}, {"9:19.5", 18, 39}, {"9:21", 9, 21}};

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

bool Within(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f && inner.xMax() <= outer.xMax() + 0.01f &&
         inner.yMax() <= outer.yMax() + 0.01f;
}

TEST_F(Overlays, TheAdFitsEveryPortraitShape) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    const int w = c.Width(), h = 2688;
    const Rect screen(0, 0, static_cast<float>(w), static_cast<float>(h));
    AdOverlayLayout l = AdOverlayLayout::For(w, h);
    EXPECT_TRUE(Within(screen, l.panel)) << "the dark panel covers the whole screen";
    for (const Rect& part : {l.title, l.advert, l.badge, l.rewardCaption, l.rewardLine})
      EXPECT_TRUE(Within(part, screen));
    // The badge (the close button at the end) keeps to the top-right corner.
    EXPECT_GT(l.badge.center().x, w * 0.75f);
    EXPECT_GT(l.badge.center().y, h * 0.85f);
    EXPECT_FALSE(Overlap(l.badge, l.title)) << "the close button does not cover the title";
    EXPECT_FALSE(Overlap(l.rewardLine, l.advert));
    EXPECT_FALSE(Overlap(l.rewardCaption, l.advert));
    EXPECT_FALSE(Overlap(l.rewardCaption, l.rewardLine));
    EXPECT_GE(l.rewardLine.y, 180.0f) << "the reward line stays out of the banner band";

    RatingOverlayLayout r = RatingOverlayLayout::For(w, h);
    EXPECT_TRUE(Within(r.card, screen));
    for (const Rect& star : r.stars) EXPECT_TRUE(Within(star, r.card));

    DebuggerOverlayLayout d = DebuggerOverlayLayout::For(w, h);
    EXPECT_TRUE(Within(d.card, screen));
    EXPECT_GE(d.card.y, 180.0f) << "the card stays out of the banner band";
    for (const Rect& part : {d.title, d.close}) EXPECT_TRUE(Within(part, d.card));
    for (size_t i = 0; i < d.lines.size(); ++i) {
      EXPECT_TRUE(Within(d.lines[i], d.card));
      EXPECT_FALSE(Overlap(d.lines[i], d.title));
      EXPECT_FALSE(Overlap(d.lines[i], d.close));
      if (i > 0) {
        EXPECT_LT(d.lines[i].yMax(), d.lines[i - 1].y + 0.01f) << "lines go down the card, apart";
      }
    }
  }
}

// The debugger's title and its longest lines, each on one line inside its place at the
// narrowest shape.
TEST_F(Overlays, TheDebuggersWordsFitTheirLines) {
  engine::app::TextMetrics metrics;
  DebuggerOverlayLayout l = DebuggerOverlayLayout::For(1152, 2688);
  engine::app::MeasuredText title = metrics.Measure(l.kTitle, l.title, l.kTitleSize, TextAnchor::MiddleCenter, true);
  EXPECT_EQ(title.lines, 1);
  EXPECT_LE(title.bounds.width, l.title.width);
  for (const char* line : {"Consent (has user consent): yes", "SDK initialised: yes", "Interstitial ready: yes"}) {
    SCOPED_TRACE(line);
    engine::app::MeasuredText m = metrics.Measure(line, l.lines[2], l.kLineSize, TextAnchor::MiddleLeft);
    EXPECT_EQ(m.lines, 1);
    EXPECT_LE(m.bounds.xMax(), l.lines[2].xMax());
  }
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
    const char* call;  // a star rates (opening the store on a real device), "not now" dismisses
  };
  const Case cases[] = {{"a star", l.stars[3].center(), "Rate"}, {"not now", l.notNow.center(), "Dismiss"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sdk::Get().rating.ForceShow();
    const int before = Sdk::Get().rating.journal().Count(c.call);
    EXPECT_TRUE(engine::app::TapServiceOverlays(world, c.at));
    EXPECT_FALSE(Sdk::Get().rating.IsShown());
    EXPECT_EQ(Sdk::Get().rating.journal().Count(c.call), before + 1);
  }
}

TEST_F(Overlays, TheDebuggerReportsTheServicesAndClosesFromItsButtonOnly) {
  Sdk& sdk = Sdk::Get();
  AdMediation& ads = sdk.ads;
  ads.ShowDebugger();
  ASSERT_TRUE(engine::app::ServiceOverlayShown(world));
  const std::vector<std::string> before{
      "SDK initialised: no",    "Country: -",         "Consent (has user consent): no",
      "Interstitial ready: no", "Rewarded ready: no", "Banner showing: no"};
  EXPECT_EQ(OverlayState::Of(world).debuggerLines, before);

  // The lines follow the services while the debugger is open.
  ads.Initialize();
  ads.SetHasUserConsent(true);
  world.StepFrames(2);
  ads.interstitial.Load("inter");
  ads.CreateBanner("banner", BannerPosition::BottomCenter, "home");
  ads.ShowBanner("banner");
  world.StepSeconds(sdk.config().loadLatency + 0.5);
  ASSERT_TRUE(ads.interstitial.IsReady("inter"));
  ASSERT_TRUE(ads.IsBannerShowing("banner"));
  const std::vector<std::string> after{"SDK initialised: yes",
                                       "Country: " + sdk.config().countryCode,
                                       "Consent (has user consent): yes",
                                       "Interstitial ready: yes",
                                       "Rewarded ready: no",
                                       "Banner showing: yes"};
  OverlayState st = OverlayState::Of(world);
  EXPECT_TRUE(st.debugger);
  EXPECT_EQ(st.debuggerLines, after);

  // Taps off the button are swallowed, on the card and outside it; Close closes it.
  DebuggerOverlayLayout l = DebuggerOverlayLayout::For(Screen::width(), Screen::height());
  for (Vector2 at : {Vector2(5, 5), l.card.center(), l.title.center()}) {
    EXPECT_TRUE(engine::app::TapServiceOverlays(world, at));
    EXPECT_TRUE(ads.IsDebuggerShowing());
  }
  EXPECT_TRUE(engine::app::TapServiceOverlays(world, l.close.center()));
  EXPECT_FALSE(ads.IsDebuggerShowing());
  EXPECT_EQ(ads.journal().Count("CloseDebugger"), 1);
  EXPECT_FALSE(engine::app::ServiceOverlayShown(world));
  EXPECT_TRUE(OverlayState::Of(world).debuggerLines.empty());
  EXPECT_FALSE(engine::app::TapServiceOverlays(world, l.close.center())) << "the game gets its taps again";
}

TEST_F(Overlays, AnAdCoversTheDebuggerAndTheDebuggerCoversTheRatingPopup) {
  Sdk& sdk = Sdk::Get();
  sdk.rating.ForceShow();
  sdk.ads.ShowDebugger();
  DebuggerOverlayLayout d = DebuggerOverlayLayout::For(Screen::width(), Screen::height());
  RatingOverlayLayout r = RatingOverlayLayout::For(Screen::width(), Screen::height());
  // The rating popup's "Not now" under the debugger's card does nothing.
  ASSERT_TRUE(d.card.Contains(r.notNow.center()));
  EXPECT_TRUE(engine::app::TapServiceOverlays(world, r.notNow.center()));
  EXPECT_TRUE(sdk.rating.IsShown());
  EXPECT_TRUE(sdk.ads.IsDebuggerShowing());

  // While an ad is up, the debugger's Close is the ad: a tap there clicks the ad.
  ShowAd(sdk.ads.interstitial);
  EXPECT_TRUE(engine::app::TapServiceOverlays(world, d.close.center()));
  world.StepFrames(1);
  EXPECT_EQ(sdk.ads.journal().Count("onInterstitialClicked"), 1);
  EXPECT_TRUE(sdk.ads.IsDebuggerShowing());
}

// The debugger drawn: the game dimmed around a white card with a grey Close button.
TEST_F(Overlays, TheDebuggerIsDrawnOverTheDimmedGame) {
  auto* cam = world.CreateGameObject("Cam")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0.9f, 0.6f, 0.2f);
  Sdk::Get();  // the services, with the debugger closed
  world.StepFrames(1);
  std::string why;
  auto target = app::OffscreenTarget::Create(Screen::width(), Screen::height(), &why);
  if (!target) GTEST_SKIP() << "no offscreen drawing here: " << why;
  DebuggerOverlayLayout l = DebuggerOverlayLayout::For(Screen::width(), Screen::height());
  // Places free of text: a corner of the screen, the card between its last line and Close, and
  // Close's left end.
  const Vector2 corner(4, static_cast<float>(Screen::height() - 4));
  const Vector2 card(l.card.center().x, (l.lines.back().y + l.close.yMax()) * 0.5f);
  const Vector2 button(l.close.x + l.close.height * 0.6f, l.close.center().y);
  auto at = [&](Vector2 p) { return target->ColorAt(static_cast<int>(p.x), static_cast<int>(p.y)); };

  ASSERT_TRUE(target->Render(world));
  const Color game = at(corner);
  EXPECT_NEAR(at(card).r, 0.9f, 0.05f) << "closed, the game shows";

  Sdk::Get().ads.ShowDebugger();
  ASSERT_TRUE(target->Render(world));
  Color dimmed = at(corner);
  EXPECT_LT(dimmed.r, game.r * 0.6f);
  EXPECT_GT(dimmed.r, 0.1f) << "dimmed, not hidden";
  Color white = at(card);
  EXPECT_GT(std::min({white.r, white.g, white.b}), 0.95f);
  Color grey = at(button);
  EXPECT_NEAR(grey.r, 0.88f, 0.03f);
  EXPECT_NEAR(grey.b, 0.93f, 0.03f);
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
