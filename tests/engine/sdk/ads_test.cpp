// The simulated ad mediation service: loading, showing, closing, revenue, banner.
#include <gtest/gtest.h>

#include "SdkTestSupport.h"

using namespace engine;
using namespace sdktest;

using Ads = SdkWorld;

// Initialize only queues the result: the listener and IsInitialized both stay silent until a frame
// has been stepped. The country and consent state come from the config set in the fixture.
TEST_F(Ads, InitializeReportsTheConfiguredCountryAndConsentStateOnALaterFrame) {
  std::vector<AdSdkConfiguration> got;
  sdk().ads.onInitialized.Add([&](const AdSdkConfiguration& c) { got.push_back(c); });
  sdk().ads.SetSdkKey("0123456789abcdef-secret-key-XYZW");
  sdk().ads.Initialize();
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(sdk().ads.IsInitialized());
  world->StepFrames(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].countryCode, "FR");
  EXPECT_EQ(got[0].consentDialogState, 1);
  EXPECT_TRUE(sdk().ads.IsInitialized());
  // The journal also records calls made before initialization, so the key entry can be found by
  // name.
  const SdkJournalEntry* key = sdk().ads.journal().Last("SetSdkKey");
  ASSERT_NE(key, nullptr);
  // The key is 32 characters long. The journal keeps the last four and puts an asterisk in place
  // of each of the 28 before them.
  EXPECT_EQ(key->args["key"], std::string(28, '*') + "XYZW");
}

TEST_F(Ads, LoadTakesTheLatencyThenTheUnitIsReady) {
  InitializeAds();
  std::vector<AdInfo> loaded;
  sdk().ads.interstitial.onLoaded.Add([&](const std::string&, const AdInfo& i) { loaded.push_back(i); });
  sdk().ads.interstitial.Load("inter-1");
  EXPECT_FALSE(sdk().ads.interstitial.IsReady("inter-1"));
  // If the unit never became ready this would be -1, which the lower bound below rejects.
  double took = SecondsUntil([&] { return sdk().ads.interstitial.IsReady("inter-1"); }, 2.0);
  EXPECT_GE(took, 0.5 - 1e-9);
  // Time moves in steps of 1/60 s, so readiness can be noticed up to one frame after the 0.5 s
  // latency. The 1e-9 absorbs rounding in the summed frame times.
  EXPECT_LT(took, 0.5 + 1.0 / 60 + 1e-9);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].adUnitId, "inter-1");
  EXPECT_EQ(loaded[0].adFormat, "INTER");
  EXPECT_FALSE(sdk().ads.rewarded.IsReady("inter-1"));  // formats are separate
  sdk().ads.interstitial.Load("inter-1");               // already loaded: ignored
  // Twice the latency, long enough for a second onLoaded to arrive if the repeated request had not
  // been dropped.
  world->StepSeconds(1.0);
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_EQ(sdk().ads.journal().Last("LoadInterstitial")->args["ignored"], "ready");
}

TEST_F(Ads, LoadFailuresKeepTheUnitNotReadyAndGiveTheirReason) {
  // Each case causes one kind of failure through setup and names the single error code it must
  // produce.
  struct Case {
    const char* name;
    std::function<void(Sdk&)> setup;
    std::string unit;
    int code;
  } cases[] = {
      {"no fill", [](Sdk& s) { s.config().fillRate = 0; }, "inter-1", AdErrorCode::NoFill},
      {"offline", [](Sdk& s) { s.network.SetOffline(true); }, "inter-1", AdErrorCode::NoNetwork},
      {"empty unit", [](Sdk&) {}, "", AdErrorCode::InvalidAdUnit},
  };
  InitializeAds();
  for (const Case& c : cases) {
    // Copied before setup changes it and put back at the end of the pass, so a fill rate of 0 does
    // not carry over into the next case.
    SdkConfig saved = sdk().config();
    c.setup(sdk());
    std::vector<int> codes;
    ListenerId id =
        sdk().ads.interstitial.onLoadFailed.Add([&](const std::string&, const AdError& e) { codes.push_back(e.code); });
    sdk().ads.interstitial.Load(c.unit);
    world->StepSeconds(2.0);
    EXPECT_FALSE(sdk().ads.interstitial.IsReady(c.unit)) << c.name;
    // Comparing the whole list also checks the number of calls: one failed load gives one callback
    // and no retry within the two seconds.
    EXPECT_EQ(codes, std::vector<int>{c.code}) << c.name;
    // The listener refers to codes, which ends with this pass, so it must be removed before then.
    sdk().ads.interstitial.onLoadFailed.Remove(id);
    sdk().SetConfig(saved);
  }
}

// InitializeAds is left out on purpose. The request is not held back until the service starts; it
// fails with its own code.
TEST_F(Ads, LoadBeforeInitializationFails) {
  std::vector<int> codes;
  sdk().ads.rewarded.onLoadFailed.Add([&](const std::string&, const AdError& e) { codes.push_back(e.code); });
  sdk().ads.rewarded.Load("rew-1");
  world->StepSeconds(1.0);
  EXPECT_EQ(codes, std::vector<int>{AdErrorCode::NotInitialized});
}

TEST_F(Ads, ShownInterstitialIsDisplayedThenHiddenAfterItsLengthInRealTime) {
  // Runs once at normal speed and once with the game paused. The ad has to keep the same timing in
  // both, since it follows unscaled time.
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    world->set_timeScale(timeScale);
    InitializeAds();
    sdk().ads.interstitial.Load("inter-1");
    ASSERT_TRUE(world->StepUntil([&] { return sdk().ads.interstitial.IsReady("inter-1"); }, 2.0));
    // Negative means the callback has not arrived yet; both callbacks store a time that is zero or
    // later.
    double displayedAt = -1, hiddenAt = -1;
    double scaledAtShow = world->time();
    ListenerId d = sdk().ads.interstitial.onDisplayed.Add(
        [&](const std::string&, const AdInfo&) { displayedAt = world->unscaledTime(); });
    ListenerId h = sdk().ads.interstitial.onHidden.Add(
        [&](const std::string&, const AdInfo&) { hiddenAt = world->unscaledTime(); });
    double shownAt = world->unscaledTime();
    sdk().ads.interstitial.Show("inter-1", "between_levels");
    EXPECT_TRUE(sdk().ads.IsShowingFullscreenAd());
    EXPECT_EQ(sdk().ads.ShowingAdFormat(), "INTER");
    EXPECT_LT(displayedAt, 0);  // not inside Show
    world->StepFrames(1);
    // The ad counts as showing as soon as Show returns, but onDisplayed comes with the next frame,
    // 1/60 s later.
    EXPECT_NEAR(displayedAt, shownAt + 1.0 / 60, 1e-9);
    world->StepSeconds(1.0);
    // One second after being displayed, an ad of 3 s has 2 s left.
    EXPECT_NEAR(sdk().ads.FullscreenAdSecondsRemaining(), 2.0, 1e-4);
    ASSERT_TRUE(world->StepUntil([&] { return hiddenAt >= 0; }, 5.0));
    // The length is measured from the displayed callback, not from Show, and may run over by at
    // most one frame.
    EXPECT_GE(hiddenAt - displayedAt, 3.0 - 1e-9);
    EXPECT_LT(hiddenAt - displayedAt, 3.0 + 1.0 / 60 + 1e-9);
    EXPECT_FALSE(sdk().ads.IsShowingFullscreenAd());
    EXPECT_FALSE(sdk().ads.interstitial.IsReady("inter-1"));  // used up
    if (timeScale == 0) {
      // With a time scale of 0 the game clock must not have moved at all, even though more than
      // three real seconds went by.
      EXPECT_EQ(world->time(), scaledAtShow);
    }
    sdk().ads.interstitial.onDisplayed.Remove(d);
    sdk().ads.interstitial.onHidden.Remove(h);
  }
}

// Adds one shared recording of the rewarded callbacks to the fixture, so a test can show several
// ads and compare the order of events. The order list is not cleared here; a test with several
// rounds does that itself.
class RewardedAds : public SdkWorld {
 protected:
  std::string rewardLabel;  // the label of the last reward received
  // Loads and shows a rewarded ad, recording the callbacks' order.
  void ShowRewarded() {
    auto& r = sdk().ads.rewarded;
    // Registers the listeners once per test. A second registration would record each event twice,
    // and Listen must run before Load because it also initializes the service.
    if (!listening_) Listen(r);
    r.Load("rew-1");
    // A failed assertion returns only from this helper, so the calling test carries on.
    ASSERT_TRUE(world->StepUntil([&] { return r.IsReady("rew-1"); }, 2.0));
    // The last argument is the reward label, which comes back unchanged in onRewardReceived.
    r.Show("rew-1", "unlock_action", "Unlock this kill");
  }

 private:
  void Listen(FullscreenAds& r) {
    listening_ = true;
    InitializeAds();
    r.onDisplayed.Add([this](const std::string&, const AdInfo&) { order.push_back("displayed"); });
    r.onRevenuePaid.Add([this](const std::string&, const AdInfo&) { order.push_back("revenue"); });
    r.onRewardReceived.Add([this](const std::string&, const AdReward& reward, const AdInfo&) {
      order.push_back("reward");
      rewardLabel = reward.label;
    });
    r.onHidden.Add([this](const std::string&, const AdInfo&) { order.push_back("hidden"); });
  }
  bool listening_ = false;
};

TEST_F(RewardedAds, WatchedToTheEndTheRewardComesBeforeHidden) {
  ShowRewarded();
  // The limit of 5 s leaves room for the 3 s ad, which nobody closes here.
  ASSERT_TRUE(world->StepUntil([&] { return !sdk().ads.IsShowingFullscreenAd(); }, 5.0));
  EXPECT_EQ(order, (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
  EXPECT_EQ(rewardLabel, "Unlock this kill");  // the game's words, not a currency of the network
  auto names = sdk().ads.journal().Names();
  // Gives the position of a name in the journal. A name that is missing gives the list's size, so
  // a missing reward entry fails the comparison below.
  auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_LT(at("->onRewardedAdReceivedReward"), at("->onRewardedAdHidden"));
}

TEST_F(RewardedAds, ClosedEarlyOrNotWatchedGivesNoReward) {
  // Without watching to the end the ad hides itself after 1.5 s, half its length of 3 s. In the
  // other case the player would have stayed, but CloseAd ends the ad after 1 s.
  struct Case {
    const char* name;
    bool watchToEnd;
    double closeAfter;  // < 0: the player does not close it
    double hiddenAfter;
  } cases[] = {{"closed after 1 s", true, 1.0, 1.0}, {"not watched to the end", false, -1, 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    order.clear();
    sdk().config().watchToEnd = c.watchToEnd;
    ShowRewarded();
    // The displayed callback arrives in this frame, so the time read next is the moment the ad
    // appeared.
    world->StepFrames(1);
    double displayedAt = world->unscaledTime();
    if (c.closeAfter >= 0) {
      world->StepSeconds(c.closeAfter);
      EXPECT_TRUE(sdk().ads.CloseAd());
      EXPECT_TRUE(sdk().ads.IsShowingFullscreenAd());  // hidden arrives on the next frame
    }
    ASSERT_TRUE(world->StepUntil([&] { return !sdk().ads.IsShowingFullscreenAd(); }, 5.0));
    EXPECT_NEAR(world->unscaledTime() - displayedAt, c.hiddenAfter, 1.0 / 60 + 1e-9);
    // Revenue is still paid, because it belongs to the impression; only the reward depends on
    // watching to the end.
    EXPECT_EQ(order, (std::vector<std::string>{"displayed", "revenue", "hidden"}));
    // Together with the time already passed this goes well beyond the 3 s at which the ad would
    // have ended by itself.
    world->StepSeconds(4.0);  // the original self-close does not fire later
    EXPECT_EQ(std::count(order.begin(), order.end(), "hidden"), 1);
    EXPECT_FALSE(sdk().ads.CloseAd());
  }
}

TEST_F(Ads, RevenueCallbacksCarryTheImpression) {
  InitializeAds();
  // The same payment is reported twice, once by the ad format and once by the listener common to
  // all formats, so both lists must end up equally long.
  std::vector<AdInfo> paid, any;
  sdk().ads.rewarded.onRevenuePaid.Add([&](const std::string&, const AdInfo& i) { paid.push_back(i); });
  sdk().ads.onAnyRevenuePaid.Add([&](const AdInfo& i) { any.push_back(i); });
  for (int round = 0; round < 2; ++round) {
    sdk().ads.rewarded.Load("rew-1");
    ASSERT_TRUE(world->StepUntil([&] { return sdk().ads.rewarded.IsReady("rew-1"); }, 2.0));
    sdk().ads.rewarded.Show("rew-1", "skip_level");
    // Waits until the ad is gone, since a second Show over a running ad would fail.
    ASSERT_TRUE(world->StepUntil([&] { return !sdk().ads.IsShowingFullscreenAd(); }, 5.0));
  }
  ASSERT_EQ(paid.size(), 2u);
  ASSERT_EQ(any.size(), 2u);
  for (const AdInfo& i : paid) {
    EXPECT_EQ(i.adUnitId, "rew-1");
    EXPECT_EQ(i.adFormat, "REWARDED");
    EXPECT_EQ(i.placement, "skip_level");
    EXPECT_DOUBLE_EQ(i.revenue, 0.0025);
    EXPECT_TRUE(i.networkName == "SimExchange" || i.networkName == "SimNetwork" || i.networkName == "SimBidding")
        << i.networkName;
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(i.networkPlacement.rfind("sim_rewarded_", 0), 0u) << i.networkPlacement;
  }
  // Each impression has its own creative id, and the common listener sees the same id as the
  // format's listener.
  EXPECT_NE(paid[0].creativeId, paid[1].creativeId);
  EXPECT_EQ(any[1].creativeId, paid[1].creativeId);
}

TEST_F(Ads, ShowWithoutAReadyAdOrOverAnotherFailsToDisplay) {
  InitializeAds();
  std::vector<std::pair<std::string, int>> failed;
  // One recorder serves both formats; the unit id tells them apart.
  auto record = [&](const std::string& unit, const AdError& e, const AdInfo&) { failed.emplace_back(unit, e.code); };
  sdk().ads.interstitial.onDisplayFailed.Add(record);
  sdk().ads.rewarded.onDisplayFailed.Add(record);
  sdk().ads.interstitial.Show("inter-1", "");
  EXPECT_TRUE(failed.empty());  // not inside Show
  EXPECT_FALSE(sdk().ads.IsShowingFullscreenAd());
  world->StepFrames(1);
  EXPECT_EQ(failed, (std::vector<std::pair<std::string, int>>{{"inter-1", AdErrorCode::NotReady}}));

  sdk().ads.interstitial.Load("inter-1");
  sdk().ads.rewarded.Load("rew-1");
  world->StepSeconds(1.0);
  // Both units are ready and both are shown in the same frame. The first takes the screen, so the
  // second is refused with AlreadyShowing.
  sdk().ads.interstitial.Show("inter-1", "");
  sdk().ads.rewarded.Show("rew-1", "");
  world->StepFrames(1);
  EXPECT_EQ(failed.back(), std::make_pair(std::string("rew-1"), AdErrorCode::AlreadyShowing));
  // Being refused does not use up the loaded ad, unlike the display failure in the next test.
  EXPECT_TRUE(sdk().ads.rewarded.IsReady("rew-1"));  // still usable afterwards
}

TEST_F(Ads, WithTheDisplayFailRateAReadyAdFailsToShowAndIsSpent) {
  // A rate of 1 makes each attempt to display fail, so the outcome does not depend on chance.
  sdk().config().displayFailRate = 1;
  InitializeAds();
  std::vector<int> failed;
  int displayed = 0;
  sdk().ads.interstitial.onDisplayFailed.Add(
      [&](const std::string&, const AdError& e, const AdInfo&) { failed.push_back(e.code); });
  sdk().ads.interstitial.onDisplayed.Add([&](const std::string&, const AdInfo&) { ++displayed; });
  sdk().ads.interstitial.Load("inter-1");
  world->StepSeconds(1.0);
  ASSERT_TRUE(sdk().ads.interstitial.IsReady("inter-1"));
  sdk().ads.interstitial.Show("inter-1", "");
  world->StepFrames(2);
  EXPECT_EQ(failed, std::vector<int>{AdErrorCode::Expired});
  EXPECT_EQ(displayed, 0);
  EXPECT_FALSE(sdk().ads.IsShowingFullscreenAd());
  // The failed attempt consumed the ad. A caller has to load again before it can show, as the
  // second half does with the rate back at 0.
  EXPECT_FALSE(sdk().ads.interstitial.IsReady("inter-1"));  // loaded again before the next show
  sdk().config().displayFailRate = 0;
  sdk().ads.interstitial.Load("inter-1");
  world->StepSeconds(1.0);
  sdk().ads.interstitial.Show("inter-1", "");
  world->StepFrames(2);
  EXPECT_EQ(displayed, 1);
}

TEST_F(Ads, CallbacksNeverRunInsideTheTriggeringCall) {
  // Without latency a result is available at once, which is when a callback would be most likely
  // to run inside the request itself.
  sdk().config().loadLatency = 0;
  bool inCall = false;
  int delivered = 0;
  auto check = [&](const char* what) {
    EXPECT_FALSE(inCall) << what << " ran inside the call";
    ++delivered;
  };
  // Raises the flag just for the duration of the request, so a listener that runs meanwhile is
  // caught by check.
  auto call = [&](const std::function<void()>& fn) {
    inCall = true;
    fn();
    inCall = false;
  };
  auto& ads = sdk().ads;
  ads.onInitialized.Add([&](const AdSdkConfiguration&) { check("initialized"); });
  ads.interstitial.onLoaded.Add([&](const std::string&, const AdInfo&) { check("loaded"); });
  ads.interstitial.onDisplayed.Add([&](const std::string&, const AdInfo&) { check("displayed"); });
  ads.interstitial.onClicked.Add([&](const std::string&, const AdInfo&) { check("clicked"); });
  ads.interstitial.onHidden.Add([&](const std::string&, const AdInfo&) { check("hidden"); });
  call([&] { ads.Initialize(); });
  world->StepFrames(1);
  call([&] { ads.interstitial.Load("inter-1"); });
  world->StepFrames(1);
  call([&] { ads.interstitial.Show("inter-1", ""); });
  world->StepFrames(1);
  call([&] { EXPECT_TRUE(ads.ClickAd()); });
  world->StepFrames(1);
  call([&] { ads.CloseAd(); });
  world->StepFrames(1);
  // One each for initialized, loaded, displayed, clicked and hidden. Without this count the test
  // would also pass if no callback came at all.
  EXPECT_EQ(delivered, 5);

  // A callback's own request waits for a later frame, even with no latency at all.
  int64_t hiddenFrame = -1, reloadedFrame = -1;
  // Loads again from within the hidden callback, the usual way for a game to keep an ad in stock.
  // The frame numbers show when the answer comes.
  ads.interstitial.onHidden.Add([&](const std::string& id, const AdInfo&) {
    hiddenFrame = world->frameCount();
    ads.interstitial.Load(id);
  });
  ads.interstitial.onLoaded.Add([&](const std::string&, const AdInfo&) { reloadedFrame = world->frameCount(); });
  ads.interstitial.Load("inter-1");
  world->StepFrames(1);
  ASSERT_TRUE(ads.interstitial.IsReady("inter-1"));
  // The load just above has already set this, so it is cleared to make sure the value checked at
  // the end comes from the reload.
  reloadedFrame = -1;
  ads.interstitial.Show("inter-1", "");
  world->StepFrames(1);
  ads.CloseAd();
  // Enough frames for hidden to arrive and for the load it asks for to be answered on a later one.
  world->StepFrames(3);
  ASSERT_GE(hiddenFrame, 0);
  EXPECT_GT(reloadedFrame, hiddenFrame);
}

TEST_F(Ads, SameSeedSameFills) {
  // Loads 16 units at a fill rate of one half and returns the results as a string, 'F' for a fill
  // and '-' for a failure. Setting the config with a seed has to restart the random sequence, or a
  // second run would continue where the first stopped.
  auto outcomes = [&](uint32_t seed, const std::string& prefix) {
    SdkConfig c = sdk().config();
    c.fillRate = 0.5f;
    c.seed = seed;
    sdk().SetConfig(c);
    std::string out;
    ListenerId ok = sdk().ads.interstitial.onLoaded.Add([&](const std::string&, const AdInfo&) { out += 'F'; });
    ListenerId ko = sdk().ads.interstitial.onLoadFailed.Add([&](const std::string&, const AdError&) { out += '-'; });
    for (int i = 0; i < 16; ++i) {
      sdk().ads.interstitial.Load(prefix + std::to_string(i));
      // Longer than the 0.5 s latency, so each answer arrives before the next request and the
      // letters stay in request order.
      world->StepSeconds(0.6);
    }
    sdk().ads.interstitial.onLoaded.Remove(ok);
    sdk().ads.interstitial.onLoadFailed.Remove(ko);
    return out;
  };
  InitializeAds();
  std::string first = outcomes(7, "a");
  EXPECT_EQ(first.size(), 16u);
  // Both outcomes must occur; two strings of nothing but fills would match whatever the seed did.
  EXPECT_NE(first.find('F'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);
  // Another prefix is needed because units filled in the first run are still ready, and loading
  // them again would be ignored without a callback.
  EXPECT_EQ(outcomes(7, "b"), first);
}

TEST_F(Ads, BannerLoadsPaysPerImpressionAndRefreshesWhileShown) {
  InitializeAds();
  auto& ads = sdk().ads;
  int loaded = 0;
  std::vector<double> paidAt;
  ads.onBannerLoaded.Add([&](const std::string&, const AdInfo& i) {
    ++loaded;
    EXPECT_EQ(i.adFormat, "BANNER");
    EXPECT_EQ(i.placement, "MY_BANNER_PLACEMENT");
  });
  ads.onBannerRevenuePaid.Add([&](const std::string&, const AdInfo&) { paidAt.push_back(world->unscaledTime()); });
  // Creating a banner also loads it, but an impression is paid only once it is on screen.
  ads.CreateBanner("banner-1", BannerPosition::BottomCenter, "MY_BANNER_PLACEMENT");
  world->StepSeconds(1.0);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(paidAt.empty());  // loaded but not on screen
  EXPECT_FALSE(ads.IsBannerShowing("banner-1"));
  ads.ShowBanner("banner-1");
  EXPECT_TRUE(ads.IsBannerShowing("banner-1"));
  world->StepFrames(1);
  ASSERT_EQ(paidAt.size(), 1u);
  // One refresh interval plus a second, which covers the 0.5 s latency of the new load. The
  // refresh brings a second load and a second payment.
  world->StepSeconds(AdMediation::kBannerRefreshSeconds + 1.0);
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(paidAt.size(), 2u);
  ads.HideBanner("banner-1");
  // Three intervals without a change show that a hidden banner neither refreshes nor earns.
  world->StepSeconds(3 * AdMediation::kBannerRefreshSeconds);
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(paidAt.size(), 2u);
  EXPECT_FALSE(ads.IsBannerShowing("banner-1"));

  ads.ShowBanner("unknown");
  ads.HideBanner("unknown");
  // Showing and hiding an unknown banner each log one warning and do nothing else.
  EXPECT_EQ(Log::Count(LogLevel::Warning, "never created"), 2);
}

TEST_F(Ads, BannerThatFailsRetriesUntilItFills) {
  InitializeAds();
  sdk().config().fillRate = 0;
  int failed = 0, loaded = 0;
  sdk().ads.onBannerLoadFailed.Add([&](const std::string&, const AdError&) { ++failed; });
  sdk().ads.onBannerLoaded.Add([&](const std::string&, const AdInfo&) { ++loaded; });
  sdk().ads.CreateBanner("banner-1", BannerPosition::TopCenter, "");
  // Two retry intervals of 10 s and one more second end at 21 s, before a third attempt could fail
  // at about 21.5 s.
  world->StepSeconds(2 * AdMediation::kBannerRetrySeconds + 1.0);
  EXPECT_EQ(failed, 2);  // at 0.5 s, then the retry at 10.5 s fails at 11 s
  sdk().config().fillRate = 1;
  // There is no second CreateBanner: the banner's own retry must fall within this time and find
  // the fill rate back at 1.
  world->StepSeconds(AdMediation::kBannerRetrySeconds + 1.0);
  EXPECT_EQ(loaded, 1);
}
