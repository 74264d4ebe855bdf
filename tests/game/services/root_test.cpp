/*
 * Checks what the services root does as it comes alive and around each game: counting launches,
 * storing the first day, sending launch and retention events, pairing game starts with finishes,
 * and giving way when a root already exists. Tests that need a history seed the preference store
 * or the wall clock before the root enters the world, because the start-up work is already done
 * when that call returns. Results are read back from the store, the log and the attribution
 * events.
 */
#include "tests/game/services/ServicesFixture.h"

using test::ServicesFixture;
using namespace Brannoc::Quillkit;
using engine::PlayerPrefs::Store;

namespace {
// Adds 12 * 3600 = 43200 seconds so that the moment falls at midday, well away from the edge
// between two dates.
int64_t Day(int y, int m, int d) { return engine::WallClock::FromUtcDate(y, m, d) + 12 * 3600; }
}  // namespace

TEST_F(ServicesFixture, FirstLaunchCountsOneStoresTheFirstDayAndSendsNoRetention) {
  // Set before the root is built, since the first day is already stored when BuildRoot returns.
  engine::WallClock::SetOverride([] { return Day(2026, 3, 9); });
  BNManager* root = BuildRoot();
  EXPECT_EQ(root->GetPlayerLaunchCount(), 1);
  EXPECT_TRUE(root->IsFirstTimeAppLaunched());
  EXPECT_EQ(Store().GetString(BNManager::PLAYER_FIRST_DAY, ""), "3/9/2026");
  EXPECT_EQ(AttributionCount("retention_d1"), 0);
  EXPECT_TRUE(engine::Log::Contains("[Quillkit] BNManager : Initialize !"));
}

TEST_F(ServicesFixture, TheTwentiethLaunchSendsItsEventOnceTheAttributionIsReady) {
  struct Case {
    int previousLaunches;
    int expected;
  };
  // The launch under way is counted before the comparison: a stored 19 makes it the twentieth,
  // while 18 gives 19 and 20 gives 21, which send nothing.
  for (Case c : {Case{18, 0}, Case{19, 1}, Case{20, 0}}) {
    engine::World w;  // a fresh install each time
    Store().SetInt(BNManager::PLAYER_LAUNCH_COUNT, c.previousLaunches);
    auto root = std::make_unique<engine::GameObject>("BNManager");
    BNManager* bn = root->AddComponent<BNManager>();
    bn->bnConfig = config;
    auto mmpObj = std::make_unique<engine::GameObject>("MmpManager");
    auto* m = mmpObj->AddComponent<MmpManager>();
    m->tenjinManager.Reset(Child<TenjinManager>(*mmpObj, "TenjinManager"));
    root->AddChild(std::move(mmpObj));
    Child<AdsManager>(*root, "AdsManager");
    // The tree is complete before it is attached, because the event is expected straight
    // afterwards, with no frame stepped.
    w.Attach(std::move(root));
    EXPECT_EQ(AttributionCount("20_game_launch"), c.expected) << "after " << c.previousLaunches << " launches";
  }
}

TEST_F(ServicesFixture, RetentionDayOneFiresOnlyOnTheNextCalendarDay) {
  struct Case {
    int day;  // of the launch, the first launch being on the 30th of January
    int expected;
  };
  // Day 30 is the first day itself, 31 is one day later and 32 counts on past the month's end to
  // two days later.
  for (Case c : {Case{30, 0}, Case{31, 1}, Case{32, 0}}) {
    engine::World w;
    Store().SetString(BNManager::PLAYER_FIRST_DAY, "1/30/2026");
    Store().SetInt(BNManager::PLAYER_LAUNCH_COUNT, 3);
    engine::WallClock::SetOverride([c] { return Day(2026, 1, c.day); });
    auto root = std::make_unique<engine::GameObject>("BNManager");
    root->AddComponent<BNManager>()->bnConfig = config;
    auto mmpObj = std::make_unique<engine::GameObject>("MmpManager");
    auto* m = mmpObj->AddComponent<MmpManager>();
    m->tenjinManager.Reset(Child<TenjinManager>(*mmpObj, "TenjinManager"));
    root->AddChild(std::move(mmpObj));
    Child<AdsManager>(*root, "AdsManager");
    w.Attach(std::move(root));
    EXPECT_EQ(AttributionCount("retention_d1"), c.expected) << "launch on day " << c.day;
    EXPECT_EQ(Store().GetInt("BN_PLAYER_RETENTION_D1", 0), c.expected);
  }
}

TEST_F(ServicesFixture, StartAndFinishAreBalanced) {
  BNManager* root = BuildRoot();
  // A finish without a start is ignored. Further down, two starts count one game and two finishes
  // count one lost level.
  root->OnGameFinished(true, 0);
  EXPECT_EQ(data->GetLevelPlayed(), 0);
  root->OnGameStarted(1);
  root->OnGameStarted(1);
  EXPECT_EQ(Store().GetInt(BNManager::PLAYER_GAME_COUNT, 0), 1);
  root->OnGameFinished(false, 0);
  root->OnGameFinished(false, 0);
  EXPECT_EQ(data->GetLevelPlayed(), 1);
  EXPECT_EQ(data->GetLevelWon(), 0);
}

TEST_F(ServicesFixture, ASecondRootIsDestroyedBeforeItDoesAnything) {
  BNManager* first = BuildRoot();
  auto second = std::make_unique<engine::GameObject>("BNManager2");
  second->AddComponent<BNManager>()->bnConfig = config;
  engine::GameObject* raw = world.Attach(std::move(second));
  EXPECT_EQ(raw, nullptr);  // destroyed inside its own creation
  EXPECT_EQ(BNManager::instance.get(), first);
  // Still 1, so the second root did not count a launch of its own.
  EXPECT_EQ(first->GetPlayerLaunchCount(), 1);
}
