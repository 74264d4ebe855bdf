// The attribution managers: which back ends start, where named events go, the deep-link record
// and the ad-count buckets.
#include "tests/game/services/ServicesFixture.h"

using test::ServicesFixture;
using namespace Brannoc::Quillkit;

namespace {
// Lets a test decide when attribution starts. A plain BuildRoot starts it through the ads manager
// when ad units are configured; BuildWithoutAds removes the units, so the test can look at the
// state beforehand and then call Init itself. What reached each back end is read from the SDK
// journals.
class Attribution : public ServicesFixture {
 protected:
  // Builds the root without any ad unit, so that nothing starts the attribution yet.
  void BuildWithoutAds() {
    // The units must be cleared before BuildRoot, since the ads manager starts the attribution
    // while the root is being built.
    config->AndroidInterstitial.clear();
    config->AndroidRewarded.clear();
    config->AndroidBanner.clear();
    BuildRoot();
  }
  static int JournalCount(const engine::SdkJournal& journal, const std::string& prefix) {
    int n = 0;
    // rfind with position 0 can match only at the start, which makes it a prefix test. The
    // comparison adds 1 or 0, so names with more text after the prefix count too.
    for (const std::string& name : journal.Names()) n += name.rfind(prefix, 0) == 0;
    return n;
  }
};
}  // namespace

TEST_F(Attribution, WithNoBackEndInitOnlyRaisesTheReadyEventOnce) {
  config->MmpAdjust = false;
  config->MmpTenjin = false;
  BuildWithoutAds();
  int raised = 0;
  // The listener can still be added here because building without ads has not raised the event
  // yet.
  mmp->OnMmpsInit.Add([&] { ++raised; });
  EXPECT_TRUE(mmp->mmps().empty());
  mmp->Init();
  mmp->Init();  // a second start changes nothing
  EXPECT_EQ(raised, 1);
  mmp->SendEvent("x");
  auto& sdk = engine::Sdk::Get();
  EXPECT_EQ(sdk.attributionA.journal().entries().total(), 0u);
  EXPECT_EQ(sdk.attributionB.journal().entries().total(), 0u);
}

TEST_F(Attribution, WithBothBackEndsNamedEventsReachOnlyTheApiKeyService) {
  config->MmpAdjust = true;
  config->MmpTenjin = true;
  // The token is required: without one the Adjust manager only logs a warning and never starts, as
  // the next test shows.
  config->MmpAdjustAppToken = "abcdefghijkl";
  BuildRoot();  // the ads manager starts the attribution
  auto& sdk = engine::Sdk::Get();
  ASSERT_EQ(mmp->mmps().size(), 2u);
  // Comparing addresses shows that the list holds the very object that adjustManager points to,
  // and that it comes first.
  EXPECT_EQ(mmp->mmps()[0].get(), mmp->adjustManager.get()) << "Adjust first, then Tenjin";
  EXPECT_TRUE(sdk.attributionA.IsStarted());
  EXPECT_TRUE(sdk.attributionB.IsConnected());
  EXPECT_EQ(sdk.attributionB.customerUserId(), RequestManager::GetDeviceKey());
  // Starting the service already writes to its journal, so the later check compares with this
  // baseline and not with zero.
  const int adjustCalls = static_cast<int>(sdk.attributionA.journal().entries().total());

  mmp->SendEvent("x");
  EXPECT_EQ(AttributionCount("x"), 1);
  EXPECT_EQ(static_cast<int>(sdk.attributionA.journal().entries().total()), adjustCalls)
      << "no named event reaches the token service";
}

TEST_F(Attribution, AdjustWithoutATokenOnlyWarns) {
  config->MmpAdjust = true;
  config->MmpTenjin = false;
  config->MmpAdjustAppToken.clear();
  BuildRoot();
  // The ad units are left in place, so the attribution has started during BuildRoot and the
  // warning is already in the log.
  EXPECT_TRUE(engine::Log::Contains("[ADJUST] you active adjust but you forget the AppToken"));
  EXPECT_FALSE(engine::Sdk::Get().attributionA.IsStarted());
}

TEST_F(Attribution, TenjinStartsOnceAndAResumeDoesNothingMore) {
  BuildWithoutAds();
  auto& journal = engine::Sdk::Get().attributionB.journal();
  mmp->SendEvent("early");  // before the start: dropped by the back end
  EXPECT_EQ(journal.entries().total(), 0u);
  mmp->Init();
  ASSERT_TRUE(mmp->tenjinManager->started());
  const int connects = journal.Count("Connect");
  EXPECT_EQ(connects, 1);
  world.SetApplicationPaused(true);
  // The full pause and resume must leave the counts as they were, which shows that a resume
  // neither fetches the instance again nor connects again.
  world.SetApplicationPaused(false);
  EXPECT_EQ(journal.Count("GetInstance"), 1);
  EXPECT_EQ(journal.Count("Connect"), connects);
  EXPECT_EQ(JournalCount(journal, "RequestDeferredDeepLink"), 1);
}

TEST_F(Attribution, TheDeepLinkRecordIsCopiedAndItsFlagsAreTrueOnlyForTrue) {
  BuildWithoutAds();
  TenjinManager& tenjin = *mmp->tenjinManager;
  struct Case {
    const char* text;
    bool flag;
  };
  for (const Case& c : {Case{"True", true}, Case{"true", true}, Case{"TRUE", true}, Case{"yes", false},
                        Case{"1", false}, Case{"", false}}) {
    SCOPED_TRACE(c.text);
    // A fresh record for each case keeps the flags of the previous one from carrying over, and
    // is_init has to be set by the callback itself.
    tenjin.tenjinData = TenjinData{};
    tenjin.tenjinData.is_first_session = !c.flag;  // overwritten whichever way
    tenjin.DeferredDeeplinkCallback({{"clicked_tenjin_link", c.text}, {"is_first_session", c.text}});
    EXPECT_TRUE(tenjin.tenjinData.is_init);
    EXPECT_EQ(tenjin.tenjinData.clicked_tenjin_link, c.flag);
    EXPECT_EQ(tenjin.tenjinData.is_first_session, c.flag);
  }

  tenjin.tenjinData = TenjinData{};
  tenjin.tenjinData.referrer = "kept";
  // The map leaves out referrer and both flags on purpose, and adds a key the record does not
  // have, which must be passed over.
  tenjin.DeferredDeeplinkCallback({{"advertising_id", "ad-id"},
                                   {"ad_network", "organic"},
                                   {"campaign_id", "c1"},
                                   {"campaign_name", "Spring"},
                                   {"site_id", "s9"},
                                   {"deferred_deeplink_url", "deadline://level/3"},
                                   {"unknown_key", "ignored"}});
  const TenjinData& d = tenjin.tenjinData;
  EXPECT_EQ((std::vector<std::string>{d.advertising_id, d.ad_network, d.campaign_id, d.campaign_name, d.site_id,
                                      d.referrer, d.deferred_deeplink_url}),
            (std::vector<std::string>{"ad-id", "organic", "c1", "Spring", "s9", "kept", "deadline://level/3"}))
      << "members the record does not name keep their values";
  EXPECT_FALSE(d.clicked_tenjin_link);
}

TEST_F(Attribution, TheAdCountsFallIntoTheirBuckets) {
  BuildWithoutAds();
  TenjinManager& tenjin = *mmp->tenjinManager;
  struct Case {
    int count, bucket;
  };
  // The cases sit on both sides of the edges: 4 gives 1 and 5 gives 2, 9 gives 2 and 10 gives 3,
  // 24 gives 5 and 25 gives 6, 49 gives 6 and 50 gives 7. A negative count is treated as 0, and
  // the last bucket has no upper end.
  for (const Case& c : {Case{-3, 0}, Case{0, 0}, Case{1, 1}, Case{4, 1}, Case{5, 2}, Case{9, 2}, Case{10, 3},
                        Case{19, 4}, Case{24, 5}, Case{25, 6}, Case{49, 6}, Case{50, 7}, Case{5000, 7}}) {
    data->SetInt(BNDataManager::INTERSTITIALS_NB, c.count);
    EXPECT_EQ(tenjin.GetInters(), c.bucket) << c.count << " interstitials";
  }
  // Rewarded buckets are multiples of 8 up to 56, while the interstitial ones run from 0 to 7. A
  // sum of the two therefore still identifies both: 6 + 24 = 30 can only be 6 and 24.
  for (const Case& c : {Case{0, 0}, Case{1, 8}, Case{2, 16}, Case{3, 24}, Case{4, 24}, Case{5, 32}, Case{14, 40},
                        Case{15, 48}, Case{20, 56}, Case{5000, 56}}) {
    data->SetInt(BNDataManager::REWARDEDS_NB, c.count);
    EXPECT_EQ(tenjin.GetRewards(), c.bucket) << c.count << " rewarded ads";
  }
}
