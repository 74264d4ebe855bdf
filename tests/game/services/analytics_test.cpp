// The analytics session: its document, the games and events it records, its frame-rate figures,
// and its delivery to a backend on 127.0.0.1 (kept until the backend has answered for it).
#include <nlohmann/json.hpp>

#include "game/services/SessionStore.h"
#include "tests/game/services/ServicesNet.h"
#include "tests/support/TempDir.h"

using namespace Brannoc::Quillkit;
using engine::PlayerPrefs::Store;
using net_test::RefusingPort;
using test::NetServicesFixture;
using test::SessionBackend;
using Json = nlohmann::ordered_json;

namespace {

// Json is the ordered variant, so the names come out in document order and comparing the vector
// checks the order of the members as well as their presence.
std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> out;
  for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
  return out;
}

// The last session document kept for delivery.
Json LastKept() {
  // The store keeps its oldest session first, so back() is the newest. An empty store gives a null
  // document instead of a parse error.
  auto kept = SessionStore::Load();
  return kept.empty() ? Json() : Json::parse(kept.back().body);
}

bool IsGuidV4(const std::string& s) {
  if (s.size() != 36) return false;
  // The length check above makes the fixed indexes valid. Comparing the two booleans rejects both
  // a missing dash at 8, 13, 18 or 23 and a stray one elsewhere.
  for (size_t i = 0; i < s.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (s[i] == '-')) return false;
    // The cast is needed because isxdigit is undefined for negative values, which a plain char can
    // hold.
    if (!dash && !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  // Index 14 is the version digit and index 19 the variant digit. The variant must be lower case
  // here, although isxdigit accepts upper case in the other places.
  return s[14] == '4' && std::string("89ab").find(s[19]) != std::string::npos;
}

}  // namespace

TEST_F(NetServicesFixture, TheSessionDocumentHasItsMembersInOrderAndTheWonGame) {
  RefusingPort nowhere;
  RequestManager::SetBackendOverride(nowhere.Url(""));
  config->gameBnId = "game-key";
  BNManager* root = BuildRoot();
  AnalyticsManager* analytics = root->analyticsManager();
  world.StepFrames(1);
  root->OnGameStarted(3);
  world.StepSeconds(4.2);
  root->OnGameFinished(true, 12.5f);

  // GetAppJson wraps the session in the device and game members; GetSessionJson, used in the next
  // test, gives the inner object alone.
  Json app = Json::parse(analytics->GetAppJson());
  EXPECT_EQ(Keys(app),
            (std::vector<std::string>{"device_key", "device_platform", "device_advertising_id", "device_model",
                                      "device_os_version", "device_memory_size", "device_processor_count",
                                      "device_processor_frequency", "device_processor_type", "game_key", "game_version",
                                      "game_ab_testing", "sdk_version", "session"}));
  EXPECT_EQ(app["device_platform"], 2);
  EXPECT_EQ(app["game_key"], "game-key");
  EXPECT_EQ(app["sdk_version"], BNConfig::VERSION);
  EXPECT_EQ(app["device_key"], engine::Sdk::Get().device.deviceUniqueIdentifier());
  const Json& s = app["session"];
  EXPECT_EQ(Keys(s), (std::vector<std::string>{"key",
                                               "is_first",
                                               "is_consent_flow_shown",
                                               "consent_flow_status",
                                               "nb_start",
                                               "nb_win",
                                               "nb_lose",
                                               "playtime",
                                               "time_load",
                                               "time_no_ads",
                                               "time_ads",
                                               "fps",
                                               "fps_no_ads",
                                               "fps_ads",
                                               "app_tracking_status",
                                               "push_notif_status",
                                               "tenjin",
                                               "bundleID",
                                               "mmp",
                                               "mediation",
                                               "installerName",
                                               "events",
                                               "games",
                                               "ads_interstitial",
                                               "ads_rewarded",
                                               "ads_banner"}));
  EXPECT_EQ(Keys(s["tenjin"]), (std::vector<std::string>{
                                   "is_init", "advertising_id", "ad_network", "campaign_id", "campaign_name", "site_id",
                                   "referrer", "deferred_deeplink_url", "clicked_tenjin_link", "is_first_session"}));
  EXPECT_TRUE(IsGuidV4(s["key"])) << s["key"];
  // nb_start counts games that were started but not finished. The win moved this one over to
  // nb_win, so it reads 0 and not 1.
  EXPECT_EQ(s["nb_start"], 0);
  EXPECT_EQ(s["nb_win"], 1);
  EXPECT_EQ(s["nb_lose"], 0);
  EXPECT_EQ(s["mmp"], "TENJIN");
  EXPECT_EQ(s["mediation"], "APPLOVIN");
  EXPECT_EQ(s["bundleID"], engine::Sdk::Get().device.app.bundleIdentifier);
  EXPECT_EQ(s["installerName"], engine::Sdk::Get().device.app.installerName);
  ASSERT_EQ(s["games"].size(), 1u);
  const Json& g = s["games"][0];
  EXPECT_EQ(Keys(g), (std::vector<std::string>{"level", "score", "status", "playtime"}));
  EXPECT_EQ(g["level"], 3);
  EXPECT_EQ(g["score"], 12.5);
  EXPECT_EQ(g["status"], "WIN");
  // Playtime is in whole milliseconds of world time: 4.2 s gives 4200.
  EXPECT_EQ(g["playtime"], 4200);
}

TEST_F(NetServicesFixture, GamesEventsAndAdImpressionsAccumulateInTheSession) {
  BNManager* root = BuildRoot();
  AnalyticsManager* a = root->analyticsManager();
  a->OnGameFinished(true, 1);  // no game in progress: ignored
  a->OnGameStarted(1);
  world.StepSeconds(0.5);
  a->OnGameStarted(2);  // the first is closed unfinished
  world.StepSeconds(0.25);
  a->OnGameFinished(false, 0.1f);
  // Indexes 0 to 15 are accepted. 16 and -1 leave no trace, and the two calls with 0 add up to 2 +
  // 2 = 4.
  a->AddCustomEvent(16, 1);
  a->AddCustomEvent(-1, 1);
  a->AddCustomEvent(0, 2);
  a->AddCustomEvent(0, 2);
  a->AddCustomEvent(15, 1);
  a->InterstitialShow();
  a->InterstitialShow();
  a->RewardedClick();
  AnalyticsManager::AdData ad;
  ad.revenue = 0.0125f;
  ad.network_name = "sim";
  // The kind picks the list, so this impression lands in ads_rewarded and ads_interstitial stays
  // empty. Only two fields are set, yet all seven members are written.
  a->AddAdData(AnalyticsManager::AdKind::Rewarded, ad);

  Json s = Json::parse(a->GetSessionJson());
  // Comparing the whole object also proves that the two rejected indexes created no entry.
  EXPECT_EQ(s["events"], Json::parse(R"({"custom_event_0": 4, "custom_event_15": 1, "interstitial_show": 2,
                                        "rewarded_click": 1})"));
  // The score 0.1f equals the double 0.1 only because the float is written in its shortest form;
  // widening it first would give about 0.100000001. Starting level 2 closed level 1 after 500 ms
  // with its status still START.
  EXPECT_EQ(s["games"], Json::parse(R"([{"level": 1, "score": 0.0, "status": "START", "playtime": 500},
                                       {"level": 2, "score": 0.1, "status": "LOSE", "playtime": 250}])"));
  EXPECT_EQ(s["nb_start"], 1);  // the first game never finished
  EXPECT_EQ(s["nb_lose"], 1);
  ASSERT_EQ(s["ads_rewarded"].size(), 1u);
  EXPECT_EQ(Keys(s["ads_rewarded"][0]),
            (std::vector<std::string>{"revenue", "country_code", "network_name", "ad_unit_id", "network_placement",
                                      "placement", "creative_id"}));
  EXPECT_EQ(s["ads_rewarded"][0]["revenue"], 0.0125);  // written in the float's shortest form
  EXPECT_TRUE(s["ads_interstitial"].empty());
}

TEST_F(NetServicesFixture, FrameFiguresRoundTiesToEvenAndSplitOnAdVisibility) {
  RefusingPort nowhere;
  RequestManager::SetBackendOverride(nowhere.Url(""));
  BuildRoot();
  // The steps are binary fractions, so their sums are exact and 2.5 is a true tie. Rounding half
  // up would give 3 here.
  for (int i = 0; i < AnalyticsManager::TIME_LOAD_NB; ++i) world.Step(0.25);  // loading: 2.5 s -> 2
  for (double dt : {0.25, 0.25, 0.5, 0.5, 0.5}) world.Step(dt);               // 5 frames in 2 s: 2.5 fps -> 2
  // The flag must change before the steps it is meant for, because it decides whether a frame
  // counts towards the ad figures or the others.
  ads->interstitialVisible = true;
  for (int i = 0; i < 7; ++i) world.Step(0.5);  // 7 frames in 3.5 s: 2 fps, 3.5 s -> 4
  ads->interstitialVisible = false;
  // Pausing closes the session and puts its document in the store, which is where LastKept finds
  // it.
  world.SetApplicationPaused(true);
  Json s = LastKept()["session"];
  EXPECT_EQ(s["time_load"], 2);
  EXPECT_EQ(s["time_no_ads"], 2);
  EXPECT_EQ(s["time_ads"], 4);
  EXPECT_EQ(s["fps_no_ads"], 2);
  EXPECT_EQ(s["fps_ads"], 2);
  // 12 / 5.5 is about 2.18, which rounds to 2. The loading frames are left out; with them it would
  // be 22 frames in 8 s, or 2.75, and the result would be 3.
  EXPECT_EQ(s["fps"], 2);  // 12 frames in 5.5 s
  EXPECT_EQ(s["is_first"], true);
}

TEST_F(NetServicesFixture, BackgroundPostsTheUnfinishedGameAndResumeOpensANewSession) {
  SessionBackend backend;
  RequestManager::SetBackendOverride(backend.Base());
  BNManager* root = BuildRoot();
  AnalyticsManager* a = root->analyticsManager();
  world.StepFrames(1);
  root->OnGameStarted(2);
  world.StepSeconds(1.5);
  // The game is still running at this point, so the document goes out with the status START and
  // the game counted in nb_start.
  world.SetApplicationPaused(true);
  // The session is closed by the pause itself, before any reply has been handled.
  EXPECT_FALSE(a->HasSession());
  // The bodies can be read only once the exchange has finished, and the kept copy is dropped only
  // after the reply.
  ASSERT_TRUE(PumpUntilIdle(world));
  ASSERT_EQ(backend.PostCount(), 1u);
  Json posted = Json::parse(backend.Bodies()[0]);
  const Json& s = posted["session"];
  EXPECT_EQ(s["nb_start"], 1);
  ASSERT_EQ(s["games"].size(), 1u);
  EXPECT_EQ(s["games"][0]["status"], "START");
  EXPECT_EQ(s["games"][0]["playtime"], 1500);
  // Only a lower bound is checked, since the session also covers the frame stepped before the game
  // began.
  EXPECT_GE(s["playtime"].get<int>(), 1500);
  EXPECT_TRUE(SessionStore::Load().empty()) << "a delivered session is forgotten";

  world.SetApplicationPaused(false);
  ASSERT_TRUE(a->HasSession());
  // A resumed run must not reuse the old key, because the store and the backend tell sessions
  // apart by it.
  EXPECT_NE(a->GetSession().key, s["key"].get<std::string>());
  EXPECT_TRUE(a->GetSession().games.empty());
}

TEST_F(NetServicesFixture, TheReplyDecidesWhetherTheKeptSessionStays) {
  struct Case {
    const char* name;
    int status;  // 0: the connection is refused; -1: no backend address is configured
    bool kept;
  } cases[] = {
      {"200", 200, false}, {"400", 400, false},  {"413", 413, false},      {"500", 500, true},
      {"503", 503, true},  {"refused", 0, true}, {"no address", -1, true},
  };
  for (const Case& c : cases) {
    SessionBackend backend;
    RefusingPort nowhere;
    // For the statuses 0 and -1 the backend is never contacted, so the 200 is only a filler and
    // PostCount must stay 0.
    backend.Answer(c.status <= 0 ? 200 : c.status);
    RequestManager::SetBackendOverride(c.status == 0 ? nowhere.Url("") : c.status < 0 ? "" : backend.Base());
    // Each case gets its own world. It is declared after the backend and the port, so it is
    // destroyed before them.
    engine::World w;
    BNManager* root = BuildRoot(w);
    w.StepFrames(1);
    root->OnGameStarted(1);
    // The key has to be read before the pause, which ends the session.
    std::string key = root->analyticsManager()->GetSession().key;
    w.SetApplicationPaused(true);
    // The session is stored before the reply is known, so it is not lost if the process ends while
    // the post is under way.
    EXPECT_TRUE(SessionStore::Contains(key)) << c.name << ": kept before the reply";
    ASSERT_TRUE(PumpUntilIdle(w)) << c.name;
    EXPECT_EQ(SessionStore::Contains(key), c.kept) << c.name;
    EXPECT_EQ(backend.PostCount(), c.status <= 0 ? 0u : 1u) << c.name;
  }
}

TEST_F(NetServicesFixture, ASessionTheBackendMissedIsPostedAtTheNextStartAndStoredOnce) {
  testsupport::TempDir dir("analytics-resend");
  SessionBackend backend;
  RequestManager::SetBackendOverride(backend.Base());
  std::string key;
  {
    // The backend stores the session but its reply is an error, as when a reply is lost.
    backend.Answer(503, true);
    // The shared data directory is what carries the store from one world to the next. The inner
    // scopes make sure that each world is gone before another opens the directory.
    engine::World first({.dataDir = dir.path().string()});
    BNManager* root = BuildRoot(first);
    first.StepFrames(1);
    root->OnGameStarted(4);
    key = root->analyticsManager()->GetSession().key;
    first.Quit();  // the post at quit gets its reply within the quit grace
  }
  ASSERT_EQ(backend.PostCount(), 1u);
  backend.Answer(200);
  {
    engine::World second({.dataDir = dir.path().string()});
    // This is checked before BuildRoot, because starting the services posts the kept session and
    // then forgets it.
    ASSERT_TRUE(SessionStore::Contains(key)) << "kept across the restart";
    BuildRoot(second);
    second.StepFrames(1);
    ASSERT_TRUE(PumpUntilIdle(second));
    EXPECT_FALSE(SessionStore::Contains(key));
    second.Quit();  // this run's own session is delivered at quit
  }
  std::vector<std::string> bodies = backend.Bodies();
  // The three posts are the one answered with 503, its repeat at the second start, and the second
  // run's own session at quit.
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(bodies[1], bodies[0]) << "the same document, with the same key, again";
  // Two distinct keys were stored from three posts, so the repeat did not add a second session.
  EXPECT_EQ(backend.Stored().size(), 2u);
  EXPECT_EQ(backend.Stored().count(key), 1u);
  {
    // No root is built here, so nothing can be sent and the check sees exactly what the second run
    // left behind.
    engine::World third({.dataDir = dir.path().string()});
    EXPECT_TRUE(SessionStore::Load().empty()) << "nothing left to send";
  }
}

TEST_F(NetServicesFixture, AQuitWhileTheBackendIsDownKeepsTheSession) {
  testsupport::TempDir dir("analytics-down");
  RefusingPort nowhere;
  RequestManager::SetBackendOverride(nowhere.Url(""));
  std::string key;
  {
    engine::World w({.dataDir = dir.path().string()});
    BNManager* root = BuildRoot(w);
    w.StepFrames(1);
    // No game is started in this run, so a session without games must be kept as well. The key is
    // read before Quit closes the session.
    key = root->analyticsManager()->GetSession().key;
    w.Quit();
  }
  // This world only reads the store from the same directory; it opens after the first one has been
  // destroyed.
  engine::World again({.dataDir = dir.path().string()});
  EXPECT_TRUE(SessionStore::Contains(key));
}

TEST(SessionStoreTest, KeepsAtMostFiftySessionsDroppingTheOldest) {
  engine::World w;
  for (int i = 0; i < 53; ++i) SessionStore::Put("k" + std::to_string(i), "{\"n\":" + std::to_string(i) + "}");
  auto kept = SessionStore::Load();
  ASSERT_EQ(kept.size(), SessionStore::kMaxSessions);
  // 53 sessions against a limit of 50 push out k0, k1 and k2, which leaves k3 as the oldest.
  EXPECT_EQ(kept.front().key, "k3");
  EXPECT_EQ(kept.back().key, "k52");
  SessionStore::Put("k10", "{\"again\":true}");  // a known key is replaced in place
  kept = SessionStore::Load();
  EXPECT_EQ(kept.size(), SessionStore::kMaxSessions);
  // With k3 at index 0, k10 sits at 10 - 3 = 7. It keeps that place after the replacement, so
  // writing a session again does not make it younger.
  EXPECT_EQ(kept[7].key, "k10");
  EXPECT_EQ(kept[7].body, "{\"again\":true}");
  SessionStore::Remove("k3");
  // Removing an unknown key changes nothing, so only k3 is gone: 50 - 1 = 49.
  SessionStore::Remove("unknown");
  EXPECT_EQ(SessionStore::Count(), SessionStore::kMaxSessions - 1);
}

TEST(SessionStoreTest, AnUnreadableListIsDroppedAndReplaced) {
  engine::World w;
  Store().SetString(SessionStore::KEY, "not a list");
  EXPECT_TRUE(SessionStore::Load().empty());
  // Entries are judged one by one: the object with a numeric key and the bare string are skipped,
  // while a and b survive. A body only has to be a string here, so "[]" passes.
  Store().SetString(SessionStore::KEY, R"([{"key": "a", "body": "{}"}, {"key": 3}, "x", {"key": "b", "body": "[]"}])");
  auto kept = SessionStore::Load();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].key, "b");
  SessionStore::Remove("a");
  SessionStore::Remove("b");
  // Removing the last session deletes the preference itself instead of leaving an empty list
  // behind.
  EXPECT_FALSE(Store().HasKey(SessionStore::KEY));
}
