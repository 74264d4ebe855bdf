/*
 * Drives the ads manager against the simulated ad SDK: when a request is refused or shown, what
 * happens to the clock, music and banner meanwhile, and how consent and revenue are passed on.
 * Most tests follow one path: build the root, step until the SDK has started and loaded, use up
 * the first interstitial request, which is refused, and then test the next one. A request answers
 * twice, by its return value and by its continuation, and the continuation runs even when no ad is
 * shown. Steps are in real seconds, chosen to fit the timings set in SetUp.
 */
#include "engine/audio/AudioSource.h"
#include "tests/game/services/ServicesFixture.h"

using test::ServicesFixture;
using namespace Brannoc::Quillkit;

namespace {
// Makes the simulated SDK predictable: ads fill, load in 0.1 seconds, last 2 seconds and are
// watched to the end. The waits in the tests depend on these values, so 0.5 seconds is enough to
// load and 2.5 seconds outlasts an ad.
class AdsTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    engine::SdkConfig c = engine::Sdk::Get().config();
    c.fillRate = 1;
    c.loadLatency = 0.1f;
    c.adLength = 2;
    c.watchToEnd = true;
    engine::Sdk::Get().SetConfig(c);
  }
};
}  // namespace

TEST_F(AdsTest, NoAdUnitConfiguredAnswersAtOnce) {
  // The units must be cleared before BuildRoot, since the configuration is reported as not
  // initialised while the root is created.
  config->AndroidInterstitial.clear();
  config->AndroidRewarded.clear();
  config->AndroidBanner.clear();
  BuildRoot();
  EXPECT_TRUE(engine::Log::Contains("[Quillkit][CONFIG][Ads] not init"));
  // The flags start at the opposite of the expected values, so they also prove that both callbacks
  // ran before the calls returned.
  bool continued = false, rewarded = true;
  EXPECT_FALSE(ads->ShowInterstitial([&] { continued = true; }));
  EXPECT_TRUE(continued);
  EXPECT_FALSE(ads->ShowRewarded([&](bool r) { rewarded = r; }));
  EXPECT_FALSE(rewarded);
}

TEST_F(AdsTest, TheFirstRequestIsRefusedThenAnAdShowsFreezingTheClock) {
  ads = nullptr;
  BuildRoot();
  // Removes the spacing between interstitials, so that the refusal below comes from the first
  // request rule alone.
  ads->delayInterstitialOverride = 0;
  world.StepSeconds(1);  // initialised and loaded
  int continued = 0;
  EXPECT_FALSE(ads->ShowInterstitial([&] { ++continued; }));
  EXPECT_EQ(continued, 1);
  // A scale other than 1 shows whether the ad puts back the old value or simply writes 1.
  world.set_timeScale(0.5f);
  EXPECT_TRUE(ads->ShowInterstitial([&] { ++continued; }));
  world.StepFrames(2);
  EXPECT_TRUE(ads->interstitialVisible);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  world.StepSeconds(2.5);
  EXPECT_FALSE(ads->interstitialVisible);
  EXPECT_EQ(continued, 2);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);  // restored, not reset to 1
  // One, although two were asked for: the refused request is not counted.
  EXPECT_EQ(data->GetInterstitialsNb(), 1);
}

TEST_F(AdsTest, AnAdThatFailsToDisplayStillRunsTheContinuationAndResumesTheMusic) {
  // Every display now fails after the SDK has accepted the request, so ShowInterstitial still
  // returns true and the failure arrives some frames later.
  engine::Sdk::Get().config().displayFailRate = 1;
  BuildRoot();
  ads->delayInterstitialOverride = 0;
  world.StepSeconds(1);
  sound->PlayMusic("Theme");
  auto* music = sound->gameObject()->Find("AudioSourceMusics")->GetComponent<engine::AudioSource>();
  ads->ShowInterstitial();  // the first request after start is refused
  int continued = 0;
  EXPECT_TRUE(ads->ShowInterstitial([&] { ++continued; }));
  EXPECT_FALSE(music->isPlaying());  // paused while the ad is on its way
  // The game must not go on yet: the continuation waits for the failure to be delivered.
  EXPECT_EQ(continued, 0);
  world.StepFrames(3);
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(ads->interstitialVisible);

  std::vector<bool> rewards;
  EXPECT_TRUE(ads->ShowRewarded([&](bool r) { rewards.push_back(r); }));
  EXPECT_FALSE(music->isPlaying());
  world.StepFrames(3);
  // A failed rewarded ad answers exactly once, with false, so the caller is not left waiting.
  EXPECT_EQ(rewards, std::vector<bool>{false});
  EXPECT_TRUE(music->isPlaying());
  // Longer than the 2 second ad, so a late close event would have shown up as a second callback.
  world.StepSeconds(3);  // nothing more arrives for either request
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(AdsTest, TheSpacingRunsInRealTimeWhileTheGameClockIsFrozenAndForceSkipsIt) {
  config->InterstitialInterval = 3;
  BuildRoot();
  world.StepSeconds(0.5);                 // initialised and loaded; the first interval has begun
  EXPECT_FALSE(ads->ShowInterstitial());  // the first request only arms interstitials
  world.set_timeScale(0);
  // About 0.5 of the 3 seconds have passed. An ad is loaded, as the forced query on the next line
  // shows, so the spacing alone holds it back.
  EXPECT_FALSE(ads->IsInterstitial());
  EXPECT_TRUE(ads->IsInterstitial(true));
  world.StepSeconds(3);  // real seconds: the frozen clock does not hold the spacing up
  EXPECT_TRUE(ads->IsInterstitial());

  world.set_timeScale(1);
  int continued = 0;
  ASSERT_TRUE(ads->ShowInterstitial([&] { ++continued; }));
  ASSERT_TRUE(world.StepUntil([&] { return continued == 1; }, 5.0));
  world.StepSeconds(0.5);  // the next one has loaded
  // The interval counts from the close, not from the start: 0.5 seconds after closing is too
  // early, and the 3 further seconds below make 3.5, which is enough.
  EXPECT_FALSE(ads->IsInterstitial()) << "the interval restarts when an interstitial closes";
  EXPECT_FALSE(ads->ShowInterstitial([&] { ++continued; }));
  EXPECT_EQ(continued, 2);  // refused: the continuation ran at once
  world.StepSeconds(3);
  EXPECT_TRUE(ads->IsInterstitial());
}

TEST_F(AdsTest, TheRatingPromptBlocksInterstitials) {
  ads = nullptr;
  BuildRoot();
  ads->delayInterstitialOverride = 0;
  world.StepSeconds(0.5);
  ads->ShowInterstitial();  // arms
  // Confirms that an ad could show now, so the refusal below can only come from the rating prompt.
  ASSERT_TRUE(ads->IsInterstitial());
  engine::Sdk::Get().rating.ForceShow();
  ASSERT_TRUE(engine::Sdk::Get().rating.IsShown());
  bool continued = false;
  // The last argument forces the ad past the spacing, but not past an open rating prompt. The
  // continuation still runs.
  EXPECT_FALSE(ads->ShowInterstitial([&] { continued = true; }, -1, true));  // not even forced
  EXPECT_TRUE(continued);
  EXPECT_FALSE(ads->interstitialVisible);
  engine::Sdk::Get().rating.Dismiss();
  EXPECT_TRUE(ads->IsInterstitial());
}

TEST_F(AdsTest, ARewardedAdGivesTheRewardOnlyWhenWatchedToTheEnd) {
  BuildRoot();
  world.StepSeconds(0.5);
  std::vector<bool> results;
  // Collects the answers in order, so a repeated or missing callback shows up in the size as well
  // as in the values.
  auto record = [&](bool r) { results.push_back(r); };

  ASSERT_TRUE(ads->ShowRewarded(record, "Skip this level"));
  world.StepFrames(2);
  ASSERT_TRUE(ads->rewardedVisible);
  EXPECT_EQ(engine::Sdk::Get().ads.ShowingAdRewardText(), "Skip this level");
  ASSERT_TRUE(engine::Sdk::Get().ads.CloseAd());  // the player closes it early
  world.StepFrames(3);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(ads->rewardedVisible);

  world.StepSeconds(0.5);  // the next one has loaded
  ASSERT_TRUE(ads->ShowRewarded(record));
  ASSERT_TRUE(world.StepUntil([&] { return results.size() == 2; }, 5.0));
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  // Both shown ads count, including the one closed early without a reward.
  EXPECT_EQ(data->GetRewardedsNb(), 2);
}

TEST_F(AdsTest, SmallRevenuesAccumulateUntilOneImpressionIsWorthReporting) {
  BuildRoot();
  world.StepSeconds(0.5);
  auto& sdk = engine::Sdk::Get();
  const std::string country = sdk.config().countryCode;
  // Revenue is saved per ad format, network and country, joined without a separator.
  const std::string key = std::string("INTER") + "SimNetwork" + country;
  // Raises the SDK's paid event directly, so the amounts are exact and no ad has to be shown.
  auto pay = [&](double revenue) {
    engine::AdInfo info;
    info.adUnitId = "inter";
    info.adFormat = "INTER";
    info.networkName = "SimNetwork";
    info.revenue = revenue;
    sdk.ads.interstitial.onRevenuePaid.Raise("inter", info);
  };

  // Too small to report, so it waits in the saved map.
  pay(0.00004);
  EXPECT_EQ(AnalyticsCount("ad_impression"), 0);
  auto stored = data->GetAshvaleRevenue();
  ASSERT_EQ(stored.count(key), 1u);
  EXPECT_DOUBLE_EQ(stored[key], 0.00004);

  // The saved 0.00004 and this 0.00007 make 0.00011, which is enough for one event carrying the
  // sum.
  pay(0.00007);
  ASSERT_EQ(AnalyticsCount("ad_impression"), 1);
  const engine::AnalyticsEvent* sent = nullptr;
  for (const auto& e : sdk.analytics.events())
    if (e.name == "ad_impression") sent = &e;
  ASSERT_NE(sent, nullptr);
  std::vector<std::string> names;
  for (const auto& p : sent->parameters) names.push_back(p.name);
  // The order is checked as well, because the values below are read by position.
  EXPECT_EQ(names,
            (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
  EXPECT_EQ(std::get<std::string>(sent->parameters[1].value), "SimNetwork");
  EXPECT_EQ(std::get<std::string>(sent->parameters[3].value), "INTER");
  // The sum is a floating point result, hence the small tolerance.
  EXPECT_NEAR(std::get<double>(sent->parameters[4].value), 0.00011, 1e-12);
  EXPECT_EQ(std::get<std::string>(sent->parameters[5].value), "USD");
  EXPECT_TRUE(data->GetAshvaleRevenue().empty()) << "the reported key leaves the saved map";
}

TEST_F(AdsTest, TheConsentPopupTakesTheBannerAwayAndGivesItBack) {
  config->AndroidBanner = "banner";
  // State 1 makes the consent dialog apply; the next test uses 2, where the privacy page opens
  // instead.
  engine::Sdk::Get().config().consentDialogState = 1;
  BuildRoot();
  world.StepSeconds(0.5);
  auto& sdk = engine::Sdk::Get();
  ASSERT_TRUE(sdk.ads.IsBannerShowing("banner"));
  // Takes back the stored consent and passes it to the SDK, so that the later true can only come
  // from accepting in the popup.
  data->SetGdprAds(false);
  ads->InitConsent();
  ASSERT_FALSE(sdk.ads.hasUserConsent());
  // the consent manager has a popup to ask with (without one it answers at once)
  GdprManager* gdpr = BNManager::instance->gdprManager();
  gdpr->canvas =
      engine::Ref<engine::GameObject>(gdpr->gameObject()->AddChild(std::make_unique<engine::GameObject>("Popup")));

  ads->DisplayGDPR();
  EXPECT_TRUE(gdpr->IsShown());
  EXPECT_FALSE(sdk.ads.IsBannerShowing("banner"));
  EXPECT_TRUE(sdk.url.opened().empty()) << "a consent dialog applies: the popup, not the privacy page";
  // Accepting closes the loop: the answer goes to the ad SDK and the banner hidden by DisplayGDPR
  // returns.
  BNManager::instance->gdprManager()->Accept();  // the player accepts on the first page
  EXPECT_TRUE(sdk.ads.hasUserConsent()) << "the new answer reaches the ad SDK";
  EXPECT_TRUE(sdk.ads.IsBannerShowing("banner"));
}

TEST_F(AdsTest, WithoutAConsentDialogThePrivacyPageOpens) {
  engine::Sdk::Get().config().consentDialogState = 2;
  BuildRoot();
  world.StepSeconds(0.5);
  ads->DisplayGDPR();
  auto& opened = engine::Sdk::Get().url.opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(*opened.begin(), AdsManager::DATA_PRIVACY_URL());
}

TEST_F(AdsTest, TheBiddingNetworkReadsTheAndroidIdentifiers) {
  config->AmazonAndroidAppID = "a-app";
  config->AmazonAndroidInterstitial = "a-inter";
  config->AmazonAndroidRewarded = "a-rew";
  config->AmazonAndroidBanner = "a-ban";
  // The four iOS identifiers share one value, so reading the wrong platform's set fails at once,
  // and the distinct Android values expose swapped units.
  config->AmazonIosAppID = config->AmazonIosInterstitial = config->AmazonIosRewarded = config->AmazonIosBanner = "ios";
  BuildRoot();
  EXPECT_EQ((std::vector<std::string>{ads->GetAmazonAppID(), ads->GetAmazonInterstitialKey(),
                                      ads->GetAmazonRewardedKey(), ads->GetAmazonBannerKey()}),
            (std::vector<std::string>{"a-app", "a-inter", "a-rew", "a-ban"}));
}

TEST_F(AdsTest, ADelayedInterstitialWaitsBehindItsCoverInRealTime) {
  BuildRoot();
  ads->delayInterstitialOverride = 0;
  auto cover = std::make_unique<engine::GameObject>("Cover");
  // Starts hidden, so that its showing is the ad manager's doing.
  cover->SetActive(false);
  engine::GameObject* coverObject = world.Attach(std::move(cover));
  ads->iInterstitial.Reset(coverObject);
  world.StepSeconds(0.5);
  ads->ShowInterstitial();  // arms

  world.set_timeScale(0);  // a paused game: the wait still runs out
  int continued = 0;
  // The second argument is the wait in seconds before the ad. The request counts as accepted at
  // once, with the cover up.
  ASSERT_TRUE(ads->ShowInterstitial([&] { ++continued; }, 1.0f));
  EXPECT_TRUE(coverObject->activeSelf()) << "the cover shows while the ad is on its way";
  // 0.8 seconds is inside the 1 second wait; with the next 0.4 it is 1.2 and the ad is on screen.
  world.StepSeconds(0.8);
  EXPECT_FALSE(engine::Sdk::Get().ads.IsShowingFullscreenAd());
  world.StepSeconds(0.4);
  EXPECT_TRUE(engine::Sdk::Get().ads.IsShowingFullscreenAd());
  ASSERT_TRUE(world.StepUntil([&] { return continued == 1; }, 5.0));
  EXPECT_FALSE(coverObject->activeSelf());
  // The game was paused before the request, so it has to stay paused after the ad closes.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the scale the game had before the ad";
}
