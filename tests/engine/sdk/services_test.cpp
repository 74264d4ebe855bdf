// The smaller simulated services: analytics, social, attribution, haptics, rating, video,
// device information, reachability, URL opening, and the per-world access point.
#include <gtest/gtest.h>

#include "SdkTestSupport.h"

using namespace engine;
using namespace sdktest;

using Services = SdkWorld;

// The completion must not run inside the call itself. It runs on the next frame, and once only.
TEST_F(Services, AnalyticsDependencyCheckCompletesOnALaterFrame) {
  std::vector<DependencyStatus> got;
  sdk().analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) { got.push_back(s); });
  EXPECT_TRUE(got.empty());
  world->StepFrames(1);
  EXPECT_EQ(got, std::vector<DependencyStatus>{DependencyStatus::Available});
  // Further frames would expose a completion that stayed queued and ran again.
  world->StepFrames(5);
  EXPECT_EQ(got.size(), 1u);
}

// An optional owner ties a pending completion to an object, so that a callback using that object
// does not run after its destruction.
TEST_F(Services, AnalyticsCompletionOfADeadOwnerIsDropped) {
  auto* owner = world->CreateGameObject("FirebaseLike");
  bool ran = false;
  sdk().analytics.CheckAndFixDependenciesAsync([&](DependencyStatus) { ran = true; }, owner);
  // No frame has passed since the request, so the completion is still waiting when its owner goes.
  world->Destroy(owner);
  world->StepFrames(2);
  EXPECT_FALSE(ran);
}

// Parameters form an ordered list holding text and numbers side by side, and both the event and
// its journal entry have to keep the order given.
TEST_F(Services, AnalyticsEventsKeepTheirParametersInOrder) {
  auto& a = sdk().analytics;
  a.LogEvent("bn_level_finished");
  a.LogEvent("ad_impression", {{"ad_platform", "Mediation"},
                               {"ad_source", "SimNetwork"},
                               {"ad_unit_name", "inter-1"},
                               {"ad_format", "INTER"},
                               {"value", 0.00011},
                               {"currency", "USD"}});
  ASSERT_EQ(a.events().size(), 2u);
  EXPECT_TRUE(a.events()[0].parameters.empty());
  const auto& p = a.events()[1].parameters;
  ASSERT_EQ(p.size(), 6u);
  std::vector<std::string> names;
  for (const auto& x : p) names.push_back(x.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
  // std::get throws if the variant holds another type, so this also checks that the number was
  // stored as a double.
  EXPECT_DOUBLE_EQ(std::get<double>(p[4].value), 0.00011);
  EXPECT_EQ(std::get<std::string>(p[5].value), "USD");
  const SdkJournalEntry* e = a.journal().Last("LogEvent");
  ASSERT_NE(e, nullptr);
  // In an object that sorts its keys "ad_format" would come first.
  EXPECT_EQ(e->args["parameters"].begin().key(), "ad_platform");  // the journal keeps the order too
  EXPECT_EQ(e->args["parameters"]["value"], 0.00011);
}

// A name may have 40 characters but not 41, and may not be empty, start with a digit or contain a
// space. A bad parameter name drops the whole event, not just that parameter.
TEST_F(Services, AnalyticsDropsInvalidNamesAndEventsWhileCollectionIsOff) {
  auto& a = sdk().analytics;
  struct Case {
    std::string name;
    std::vector<AnalyticsParameter> params;
    bool valid;
  } cases[] = {
      {"level_up", {}, true},
      {"", {}, false},
      {"2_levels", {}, false},
      {"has space", {}, false},
      {std::string(41, 'a'), {}, false},
      {std::string(40, 'a'), {}, true},
      {"ok_event", {{"bad-name", 1}}, false},
  };
  Log::Clear();
  int invalid = 0;
  for (const Case& c : cases) {
    size_t before = a.events().size();
    a.LogEvent(c.name, c.params);
    EXPECT_EQ(a.events().size(), before + (c.valid ? 1 : 0)) << c.name;
    // Dropped events are journalled as well, so the journal shows what was asked and events() what
    // was accepted.
    EXPECT_EQ(a.journal().entries().back().args["valid"], c.valid) << c.name;
    if (!c.valid) ++invalid;
  }
  EXPECT_EQ(Log::Count(LogLevel::Warning, "not a valid name"), invalid);
  a.SetAnalyticsCollectionEnabled(false);
  a.LogEvent("level_up");
  // Still the two valid rows of the table. The event sent while collection was off is dropped for
  // good, not held back until it is on again.
  EXPECT_EQ(a.events().size(), 2u);
  EXPECT_EQ(a.journal().entries().back().args["collected"], false);
  a.SetAnalyticsCollectionEnabled(true);
  a.LogEvent("level_up");
  EXPECT_EQ(a.events().size(), 3u);
}

TEST_F(Services, SocialInitialisesOnALaterFrameAndReportsVisibility) {
  auto& s = sdk().social;
  // Before initialisation the call is refused with a warning and is not made up for later, as the
  // single activation below shows.
  s.ActivateApp();  // too early
  EXPECT_EQ(s.activations(), 0);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "ActivateApp before"), 1);
  int inits = 0;
  std::vector<bool> shown;
  s.Init([&] { ++inits; }, [&](bool isGameShown) { shown.push_back(isGameShown); });
  EXPECT_FALSE(s.IsInitialized());
  EXPECT_EQ(inits, 0);
  world->StepFrames(1);
  EXPECT_TRUE(s.IsInitialized());
  EXPECT_EQ(inits, 1);
  s.ActivateApp();
  EXPECT_EQ(s.activations(), 1);
  s.SimulateOwnScreen(true);
  s.SimulateOwnScreen(false);
  // Visibility reports also wait for a frame. Both then arrive in order: false while the service's
  // own screen covers the game, true when it has gone.
  EXPECT_TRUE(shown.empty());
  world->StepFrames(1);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  s.Init([&] { ++inits; });  // again: the completion runs again, later
  EXPECT_EQ(inits, 1);
  world->StepFrames(1);
  EXPECT_EQ(inits, 2);
}

// Four attempts: an empty token, an unknown environment, a good config, and a second start after
// that. Only the third takes effect.
TEST_F(Services, AttributionAStartsOnceWithAValidConfigAndMasksItsToken) {
  auto& a = sdk().attributionA;
  a.Start({"", "production", true});
  EXPECT_FALSE(a.IsStarted());
  a.Start({"abcdefgh1234", "staging", true});
  EXPECT_FALSE(a.IsStarted());
  // Set before Start, whose config allows Suppress with its last value.
  a.SetLogLevel(AttributionLogLevel::Suppress);
  a.Start({"abcdefgh1234", "production", true});
  EXPECT_TRUE(a.IsStarted());
  EXPECT_EQ(a.logLevel(), AttributionLogLevel::Suppress);
  a.Start({"other", "production", true});
  // The first, second and fourth attempts are refused, with one warning each.
  EXPECT_EQ(Log::Count(LogLevel::Warning, "attribution: Start"), 3);
  // Refused attempts are journalled too, so the token has to be masked in those entries as well.
  for (const auto& e : a.journal().entries()) EXPECT_EQ(e.ToJson().find("abcdefgh"), std::string::npos) << e.ToJson();
  // Entry 0 belongs to the empty token. This one had 12 characters: eight masked, four kept.
  EXPECT_EQ(a.journal().entries()[1].args["appToken"], "********1234");
}

// Without the allowance a Suppress requested earlier becomes Assert on Start, while an ordinary
// level can still be set afterwards.
TEST(AttributionALevels, SuppressNeedsTheConfigsAllowance) {
  World world;
  auto& a = world.System<Sdk>().attributionA;
  a.SetLogLevel(AttributionLogLevel::Suppress);
  a.Start({"token-1234", "sandbox", false});
  EXPECT_EQ(a.logLevel(), AttributionLogLevel::Assert);
  a.SetLogLevel(AttributionLogLevel::Warn);
  EXPECT_EQ(a.logLevel(), AttributionLogLevel::Warn);
}

// Follows the order the service expects: GetInstance with a key, the settings, Connect, then
// events. Calls outside that order are journalled but have no effect, or wait.
TEST_F(Services, AttributionBFlowFromInstanceToEvents) {
  auto& b = sdk().attributionB;
  b.SendEvent("too_early");  // no instance yet
  EXPECT_EQ(Log::Count(LogLevel::Warning, "before GetInstance"), 1);
  // An empty key gives a null pointer, so callers have to check the result.
  EXPECT_EQ(b.GetInstance(""), nullptr);
  const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  AttributionB* t = b.GetInstance(key);
  // The pointer returned is the service itself; asking again with the same key makes no second
  // instance.
  ASSERT_EQ(t, &b);
  EXPECT_EQ(b.GetInstance(key), t);
  t->SetCustomerUserId("device-key-1");
  std::vector<std::map<std::string, std::string>> links;
  t->RequestDeferredDeepLink([&](const std::map<std::string, std::string>& d) { links.push_back(d); });
  // Far longer than the 0.5 seconds an answer takes, so the empty list shows that the request
  // waits for Connect and is not merely slow.
  world->StepSeconds(2.0);
  EXPECT_TRUE(links.empty());  // waits for Connect
  t->Connect();
  t->SendEvent("20_game_launch");
  double took = SecondsUntil([&] { return !links.empty(); }, 2.0);
  // The delay counts from Connect, not from the request made two seconds earlier.
  EXPECT_NEAR(took, 0.5, 1.0 / 60 + 1e-9);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].at("ad_network"), "organic");
  EXPECT_EQ(links[0].at("advertising_id"), sdk().device.advertisingIdentifier());
  EXPECT_EQ(links[0].at("is_first_session"), "true");
  // An event sent while opted out is dropped and not sent after OptIn: "retention_d1" is missing
  // from the list below.
  t->OptOut();
  t->SendEvent("retention_d1");
  t->OptIn();
  t->SendEvent("5_level_played");
  EXPECT_EQ(b.sentEvents(), (std::vector<std::string>{"20_game_launch", "5_level_played"}));
  // Four calls against two events sent: the journal also counts the one before GetInstance and the
  // one while opted out.
  EXPECT_EQ(b.journal().Count("SendEvent"), 4);
  for (const auto& e : b.journal().entries()) EXPECT_EQ(e.ToJson().find("ABCDEFGH"), std::string::npos);
  // Entry 2 follows the early SendEvent and the GetInstance with an empty key. The key has 32
  // characters, so 28 are masked.
  EXPECT_EQ(b.journal().entries()[2].args["apiKey"], std::string(28, '*') + "2345");
}

TEST_F(Services, AttributionBForwardsAdRevenueOnceSubscribed) {
  auto& b = *sdk().attributionB.GetInstance("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  b.Connect();
  b.SubscribeToAdRevenue();
  // A repeated subscription must not forward each revenue twice; the count below would then be 2.
  b.SubscribeToAdRevenue();
  InitializeAds();
  sdk().ads.interstitial.Load("inter-1");
  world->StepSeconds(1.0);
  sdk().ads.interstitial.Show("inter-1", "");
  world->StepSeconds(4.0);
  EXPECT_EQ(b.forwardedRevenues(), 1);
  const SdkJournalEntry* e = b.journal().Last("AdRevenue");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->args["adFormat"], "INTER");
  EXPECT_EQ(e->args["revenue"], 0.0025);
}

TEST_F(Services, HapticsPlaysTheNinePresetsAndRefusesOthers) {
  auto& h = sdk().haptics;
  // Plays by number, so this also fixes which number belongs to which preset: the order of names
  // below is the numbering callers rely on.
  for (int i = 0; i <= 8; ++i) h.Play(i);
  h.Play(HapticPreset::HeavyImpact);
  h.Play(9);
  h.Play(-1);
  // Nine from the loop and one more. The two refused numbers are not recorded as played.
  ASSERT_EQ(h.played().size(), 10u);
  EXPECT_EQ(h.played()[4], HapticPreset::LightImpact);
  EXPECT_EQ(h.PlayCount(HapticPreset::HeavyImpact), 2);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "haptics: no preset"), 2);
  const char* names[] = {"Selection",    "Success",     "Warning",     "Failure",   "LightImpact",
                         "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact"};
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(h.journal().entries()[i].args["name"], names[i]);
}

// Show checks the store entry, whether a popup is already up, the waiting time and the limit per
// run. A refusal returns false and puts its reason into the journal.
TEST_F(Services, RatingPromptShowsUnderItsConditions) {
  auto& r = sdk().rating;
  EXPECT_FALSE(r.Show());  // no store entry yet
  EXPECT_EQ(r.journal().Last("Show")->args["refused"], "no store entry in the settings");
  r.settings.androidBundleId = "com.studio.deadline";
  r.settings.maxPromptsPerRun = 2;
  r.settings.minSecondsBetweenPrompts = 10;
  EXPECT_TRUE(r.Show());
  EXPECT_TRUE(r.IsShown());
  EXPECT_FALSE(r.Show());  // already up
  world->StepSeconds(3.0);
  EXPECT_TRUE(r.IsShown());  // stays until dismissed
  r.Dismiss();
  EXPECT_FALSE(r.IsShown());
  world->StepSeconds(5.0);
  // 8 seconds after the popup appeared and 5 after it was dismissed, so too early by either
  // measure. After the next step it is 13.5 and 10.5, enough by both.
  EXPECT_FALSE(r.Show());  // too soon
  world->StepSeconds(5.5);
  EXPECT_TRUE(r.Show());
  r.Dismiss();
  // Rules out the waiting time as the reason, leaving only the limit.
  world->StepSeconds(20.0);
  EXPECT_FALSE(r.Show());  // limit of 2 reached
  r.ForceShow();
  EXPECT_TRUE(r.IsShown());
  // The forced prompt is counted as well, which takes the number past the limit of 2.
  EXPECT_EQ(r.promptsShown(), 3);
}

// Walks the player through its states and compares whole frames: black before preparation, a
// picture once prepared, changing while playing, still while paused, and black again after a new
// address.
TEST_F(Services, VideoPreparesLaterAndItsFrameChangesWhilePlaying) {
  auto& v = sdk().video;
  int prepared = 0;
  v.onPrepared.Add([&] { ++prepared; });
  v.SetUrl("https://cdn.example.com/promo.mp4");
  std::vector<uint8_t> black = v.FrameRGBA();
  // Four bytes per pixel.
  ASSERT_EQ(black.size(), static_cast<size_t>(VideoPlayer::kWidth * VideoPlayer::kHeight * 4));
  // Ignored for good: the player does not start by itself once prepared, and a second Play is
  // needed below.
  v.Play();  // not prepared: ignored
  EXPECT_FALSE(v.IsPlaying());
  v.Prepare();
  EXPECT_FALSE(v.IsPrepared());
  world->StepSeconds(0.6);
  EXPECT_TRUE(v.IsPrepared());
  EXPECT_EQ(prepared, 1);
  std::vector<uint8_t> first = v.FrameRGBA();
  EXPECT_NE(first, black);
  v.Play();
  world->StepSeconds(0.25);
  std::vector<uint8_t> later = v.FrameRGBA();
  EXPECT_NE(later, first);
  v.Pause();
  world->StepSeconds(1.0);
  EXPECT_EQ(v.FrameRGBA(), later);  // held while paused
  // A new address discards the preparation, so Prepare has to be called again before Play.
  v.SetUrl("https://cdn.example.com/other.mp4");
  EXPECT_FALSE(v.IsPrepared());
  EXPECT_EQ(v.FrameRGBA(), black);
}

TEST_F(Services, VideoPreparationFailsForABadAddressOrOffline) {
  struct Case {
    const char* url;
    bool offline;
  } cases[] = {{"ftp://cdn.example.com/promo.mp4", false}, {"https://cdn.example.com/promo.mp4", true}};
  for (const Case& c : cases) {
    auto& v = sdk().video;
    // Set in every round, so the first case runs online and the second isolates being offline with
    // a good address.
    sdk().network.SetOffline(c.offline);
    std::vector<std::string> errors;
    ListenerId id = v.onError.Add([&](const std::string& e) { errors.push_back(e); });
    v.SetUrl(c.url);
    v.Prepare();
    world->StepSeconds(1.0);
    EXPECT_FALSE(v.IsPrepared()) << c.url;
    EXPECT_EQ(errors.size(), 1u) << c.url;
    // The listener refers to errors, which ends with this round. Left in place, it would write to
    // a dead vector when the next round fails.
    v.onError.Remove(id);
  }
}

TEST_F(Services, DeviceReportsItsLanguageHardwareAndApplication) {
  auto& d = sdk().device;
  EXPECT_EQ(d.language(), "English");
  EXPECT_EQ(d.languageCode(), "en");
  // Changed in the live config: name and code must follow at once, without SetConfig.
  sdk().config().deviceLanguage = "ChineseSimplified";
  EXPECT_EQ(d.language(), "ChineseSimplified");
  EXPECT_EQ(d.languageCode(), "zh-Hans");
  EXPECT_EQ(d.platform(), 2);
  EXPECT_GT(d.systemMemorySize(), 0);
  EXPECT_GT(d.processorCount(), 0);
  EXPECT_FALSE(d.model().empty());
  EXPECT_FALSE(d.isDevelopmentBuild());
  sdk().config().developmentBuild = true;
  EXPECT_TRUE(d.isDevelopmentBuild());
  const std::string& id = d.deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  // Finding no other character means that all 32 are lower-case hexadecimal digits.
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_TRUE(d.IsFirstRun());  // no data folder: made for this run
}

TEST_F(Services, AdvertisingIdArrivesLaterAndStaysWithTheDevice) {
  std::vector<std::string> ids;
  sdk().device.RequestAdvertisingIdentifier([&](const std::string& id, bool tracking, const std::string& error) {
    EXPECT_TRUE(tracking);
    EXPECT_EQ(error, "");
    ids.push_back(id);
  });
  EXPECT_TRUE(ids.empty());
  world->StepFrames(1);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0].size(), 36u);
  EXPECT_EQ(ids[0][14], '4');  // version nibble
  // The identifier belongs to the device and not to the request, so the getter returns the one
  // just delivered.
  EXPECT_EQ(ids[0], sdk().device.advertisingIdentifier());
}

// The identifier is stored in the file device-id in the data folder. A world that finds a good one
// reuses it and is no first run; one without a data folder makes its own.
TEST(DeviceId, StableAcrossWorldsSharingADataFolder) {
  TempDir data("device");
  WorldOptions options;
  options.dataDir = data.path().string();
  std::string first, second;
  {
    // Each world lives in its own block, so the first has ended before the second reads the same
    // folder.
    World w(options);
    first = w.System<Sdk>().device.deviceUniqueIdentifier();
    EXPECT_TRUE(w.System<Sdk>().device.IsFirstRun());
  }
  {
    World w(options);
    second = w.System<Sdk>().device.deviceUniqueIdentifier();
    EXPECT_FALSE(w.System<Sdk>().device.IsFirstRun());
  }
  EXPECT_EQ(first, second);
  {
    World other;  // no data folder: another id
    EXPECT_NE(other.System<Sdk>().device.deviceUniqueIdentifier(), first);
  }
  // Written while no world uses the folder. The temporary stream closes at once, so the text is on
  // disk before the next world starts.
  std::ofstream(data.path() / "device-id") << "garbage\n";
  Log::Clear();
  World w(options);
  std::string fresh = w.System<Sdk>().device.deviceUniqueIdentifier();
  // A malformed file does not fail the run: it gives one warning and a new identifier of the usual
  // length.
  EXPECT_NE(fresh, first);
  EXPECT_EQ(fresh.size(), 32u);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "malformed"), 1);
  std::ifstream in(data.path() / "device-id");
  std::string stored;
  std::getline(in, stored);
  // The replacement must also be written back, or each later world would make yet another one.
  EXPECT_EQ(stored, fresh);
}

TEST_F(Services, ReachabilityFollowsTheOfflineFlag) {
  EXPECT_TRUE(Network::IsReachable());
  sdk().network.SetOffline(true);
  EXPECT_FALSE(Network::IsReachable());
  // Cleared directly in the config although it was set through the service, which shows that there
  // is only one flag.
  sdk().config().offline = false;
  EXPECT_TRUE(sdk().network.IsReachable());
}

// An address needs the scheme http or https in any letter case, a host that is not empty, and no
// space. With no host device installed, passing this check is all it takes for Url::Open to return
// true.
TEST_F(Services, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.com/privacy", true},
      {"HTTP://example.com", true},
      {"http://example.com:8080/a?b=c#d", true},
      {"https://", false},
      {"https:///path", false},
      {"mailto:someone@example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"example.com", false},
      {"", false},
      {"https://exa mple.com", false},
  };
  Log::Clear();
  int refused = 0;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(Url::Open(c.url), c.opens) << c.url;
    EXPECT_EQ(sdk().url.journal().entries().back().args["opened"], c.opens) << c.url;
    if (c.opens)
      expected.push_back(c.url);
    else
      ++refused;
  }
  // Addresses are kept as given, in order; the upper-case scheme is not rewritten.
  EXPECT_EQ(sdk().url.opened(), expected);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "url: refused"), refused);
}

TEST(SdkAccess, EachWorldHasItsOwnServices) {
  // Constructing a world makes it the current one, the one that Sdk::Get() answers for.
  World a;
  Sdk& first = Sdk::Get();
  EXPECT_EQ(&first, &a.System<Sdk>());
  first.haptics.Play(HapticPreset::Success);
  {
    World b;  // now current
    EXPECT_NE(&Sdk::Get(), &first);
    // The play above went to the first world and must not show up here.
    EXPECT_TRUE(Sdk::Get().haptics.played().empty());
  }
  // Needed because b took over as the current world and has since been destroyed.
  a.MakeCurrent();
  EXPECT_EQ(&Sdk::Get(), &first);
}
