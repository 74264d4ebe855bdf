/*
 * Drives the player's saved settings and counters and checks them from outside, through the raw
 * preference keys and the events recorded by the attribution and analytics services. A test first
 * builds the services root, which sets up the data manager that the fixture exposes as data, and
 * only then calls it. The last test also replaces the wall clock, so that a later start can be
 * played without waiting.
 */
#include "tests/game/services/ServicesFixture.h"

using test::ServicesFixture;
using namespace Brannoc::Quillkit;
using engine::PlayerPrefs::Store;

TEST_F(ServicesFixture, FreshInstallDefaultsAndTogglesStoredAsOneOrZero) {
  BuildRoot();
  EXPECT_TRUE(data->GetSoundEffect());
  EXPECT_TRUE(data->GetSoundMusic());
  EXPECT_TRUE(data->GetVibration());
  EXPECT_TRUE(data->GetGdprAds());
  EXPECT_TRUE(data->GetGdprAnalytics());
  EXPECT_EQ(data->GetLanguage(), "EN");
  EXPECT_TRUE(data->HasLanguage()) << "the language manager stores the device's language (English here) at creation";
  EXPECT_TRUE(data->GetAshvaleRevenue().empty());
  data->ToggleVibration();
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(Store().GetInt("VIBRATION1", -1), 0);
  data->ToggleVibration();
  EXPECT_EQ(Store().GetInt("VIBRATION1", -1), 1);
  EXPECT_TRUE(Store().HasKey("TIMESTAMP1"));
}

TEST_F(ServicesFixture, InterstitialMilestonesSendOneEventEach) {
  BuildRoot();
  std::vector<int> sentAt;
  for (int n = 1; n <= 22; ++n) {
    int before = static_cast<int>(engine::Sdk::Get().attributionB.sentEvents().size());
    data->IncrementInterstitialsNb();
    // Notes n only when the call added an event, so sentAt lists exactly the counts that triggered
    // one.
    if (static_cast<int>(engine::Sdk::Get().attributionB.sentEvents().size()) > before) sentAt.push_back(n);
  }
  EXPECT_EQ(sentAt, (std::vector<int>{10, 15, 20}));
  EXPECT_EQ(AttributionCount("10_interstitials_watched"), 1);
  EXPECT_EQ(AnalyticsCount("bn_10_interstitials_watched"), 1);
  EXPECT_EQ(AnalyticsCount("bn_11_interstitials_watched"), 0);
}

TEST_F(ServicesFixture, LevelMilestonesAndTheFinishedEvent) {
  BuildRoot();
  data->IncrementLevelPlayed(false);
  EXPECT_EQ(AttributionCount("1_level_played"), 1);
  EXPECT_EQ(AnalyticsCount("bn_1_level_played"), 1);
  EXPECT_EQ(AnalyticsCount("bn_level_finished"), 1);
  EXPECT_EQ(data->GetLevelWon(), 0);  // a lost level counts as played only
  data->IncrementLevelPlayed(true);
  data->IncrementLevelPlayed(true);
  // Three levels are played by now but only two are won; this milestone follows wins, so the next
  // win sends it.
  EXPECT_EQ(AttributionCount("3_level_reached"), 0);
  data->IncrementLevelPlayed(true);
  EXPECT_EQ(AttributionCount("3_level_reached"), 1);
  EXPECT_EQ(AnalyticsCount("bn_3_level_reached"), 1);
  EXPECT_EQ(AnalyticsCount("bn_level_finished"), 4);
}

TEST_F(ServicesFixture, TheFirstRunStampReadsTheWallClockAndIsKeptOnLaterStarts) {
  const int64_t firstRun = engine::WallClock::FromUtcDate(2026, 5, 1) + 9 * 3600;
  int64_t now = firstRun;
  engine::WallClock::SetOverride([&now] { return now; });
  BuildRoot();
  EXPECT_EQ(Store().GetInt("TIMESTAMP1", 0), static_cast<int>(firstRun));
  // Three days and five seconds later, so the difference must come out as 259205 seconds.
  now = firstRun + 3 * 86400 + 5;
  EXPECT_EQ(BNDataManager::GetTimestamp(), static_cast<int>(now));
  EXPECT_EQ(data->GetDiffTimestamp(), 3 * 86400 + 5);
  // a store created later over the same preferences (the next start) keeps the first stamp
  world.CreateGameObject("nextStart")->AddComponent<BNDataManager>();
  EXPECT_EQ(Store().GetInt("TIMESTAMP1", 0), static_cast<int>(firstRun));
}
