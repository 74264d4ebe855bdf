// The A/B sample (drawn once per install and kept), and the social and app analytics SDK starts.
#include "game/services/FirebaseManager.h"
#include "tests/game/services/ServicesFixture.h"

using namespace Brannoc::Quillkit;
using engine::PlayerPrefs::Store;
using test::ServicesFixture;

// The expected samples show how the list is made: control comes first, names are trimmed (" b "
// becomes "1-b") and each gets the version prefix. A new world is built for each case, because a
// manager that has drawn once keeps its sample.
TEST_F(ServicesFixture, TheDrawPicksOneOfTheConfiguredSamples) {
  struct Case {
    // The cases fit three equal shares of 0 to 1: 0.33 * 3 = 0.99 falls in the first, 0.5 * 3 =
    // 1.5 in the second and 0.7 * 3 = 2.1 in the third. The 0.99999 case checks that a draw close
    // to 1 stays inside the list.
    float r;
    const char* sample;
  } cases[] = {{0.0f, "1-control"}, {0.33f, "1-control"}, {0.5f, "1-a"}, {0.7f, "1-b"}, {0.99999f, "1-b"}};
  config->ABSamples = {"a", " b "};
  for (const Case& c : cases) {
    engine::World w;
    ABTestingManager* ab = BuildRoot(w)->abTestingManager();
    EXPECT_EQ(ab->GetABSamples(), (std::vector<std::string>{"1-control", "1-a", "1-b"}));
    ab->GenerateSample(c.r);
    EXPECT_EQ(ab->GetPlayerSample(), c.sample) << c.r;
    EXPECT_EQ(Store().GetString(ABTestingManager::PLAYER_SAMPLE, "?"), c.sample) << c.r;
  }
}

// A fresh draw of 0.9 would land in the last third and give "1-b", so "1-a" afterwards proves that
// the second call changed nothing. IsPlayerSample takes the bare name and trims it, while
// ABSamplesContain compares the full prefixed name, which is why "1-b" is found and "b" is not.
TEST_F(ServicesFixture, TheSampleIsDrawnOnceAndAnsweredFromIt) {
  config->ABSamples = {"a", "b"};
  ABTestingManager* ab = BuildRoot()->abTestingManager();
  ab->GenerateSample(0.5f);
  ab->GenerateSample(0.9f);  // already drawn: kept
  EXPECT_EQ(ab->GetPlayerSample(), "1-a");
  EXPECT_TRUE(ab->IsPlayerSample("a"));
  EXPECT_TRUE(ab->IsPlayerSample(" a "));
  EXPECT_FALSE(ab->IsPlayerSample("b"));
  EXPECT_FALSE(ab->IsPlayerSample("control"));
  EXPECT_TRUE(ab->IsPlayerSampleContains("a"));
  EXPECT_FALSE(ab->IsPlayerSampleContains("b"));
  EXPECT_EQ(RequestManager::GetGameAbTesting(), "1-a");
  EXPECT_TRUE(ABTestingManager::ABSamplesContain(ab->GetABSamples(), "1-b"));
  EXPECT_FALSE(ABTestingManager::ABSamplesContain(ab->GetABSamples(), "b"));
}

// An empty stored sample still counts as a sample: IsSample is true although the text is "".
// Setting nullopt is what removes it.
TEST_F(ServicesFixture, WithoutSamplesTheStoredSampleIsEmpty) {
  ABTestingManager* ab = BuildRoot()->abTestingManager();
  EXPECT_TRUE(ab->GetABSamples().empty());
  EXPECT_EQ(ab->GetPlayerSample(), "");
  EXPECT_TRUE(ABTestingManager::IsSample());
  EXPECT_FALSE(ab->IsPlayerSample("control"));
  ABTestingManager::SetSample(std::nullopt);
  EXPECT_FALSE(ABTestingManager::IsSample());
}

// With version 2 the name "a" stands for "2-a", so the stored "1-a" matches nothing. It is neither
// redrawn nor rewritten.
TEST_F(ServicesFixture, ANewTestVersionNoLongerMatchesTheStoredSample) {
  config->ABSamples = {"a"};
  config->ABVersion = 2;
  Store().SetString(ABTestingManager::PLAYER_SAMPLE, "1-a");
  ABTestingManager* ab = BuildRoot()->abTestingManager();
  EXPECT_EQ(ab->GetPlayerSample(), "1-a");
  EXPECT_FALSE(ab->IsPlayerSample("a"));
  EXPECT_FALSE(ab->IsPlayerSampleContains("a"));
  EXPECT_EQ(Store().GetString(ABTestingManager::PLAYER_SAMPLE), "1-a");
}

// The build flag and the forced sample are set before BuildRoot because the sample is logged while
// the root is created. The forced sample changes the answers but leaves the stored "1-a" alone.
TEST_F(ServicesFixture, ADevelopmentBuildLogsTheSampleAndAForcedSampleWins) {
  engine::Sdk::Get().config().developmentBuild = true;
  config->ABSamples = {"a", "b"};
  config->ABForcedSample = "b";
  Store().SetString(ABTestingManager::PLAYER_SAMPLE, "1-a");
  ABTestingManager* ab = BuildRoot()->abTestingManager();
  EXPECT_EQ(engine::Log::Count("[AB Testing] : 1-b"), 1);
  EXPECT_TRUE(ab->IsPlayerSample("b"));
  EXPECT_EQ(Store().GetString(ABTestingManager::PLAYER_SAMPLE), "1-a");
}

// The same forced sample as above without the development flag: the stored value answers.
TEST_F(ServicesFixture, AReleaseBuildIgnoresTheForcedSampleAndLogsNothing) {
  config->ABSamples = {"a", "b"};
  config->ABForcedSample = "b";
  Store().SetString(ABTestingManager::PLAYER_SAMPLE, "1-a");
  ABTestingManager* ab = BuildRoot()->abTestingManager();
  EXPECT_EQ(ab->GetPlayerSample(), "1-a");
  EXPECT_EQ(engine::Log::Count("[AB Testing]"), 0);
}

// The fixture sets no app id, so this is the plain configuration. Three frames give one warning,
// not one per frame.
TEST_F(ServicesFixture, TheSocialSdkStartsOnlyWithAnAppId) {
  BuildRoot();
  world.StepFrames(3);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "[Facebook] not init"), 1);
  EXPECT_FALSE(engine::Sdk::Get().social.IsInitialized());
  EXPECT_EQ(engine::Sdk::Get().social.activations(), 0);
}

// The SDK's own screen sets the time scale to 0 while it is open, and closing it brings the scale
// back to 1.
TEST_F(ServicesFixture, TheSocialSdkReportsAnActivationAndItsScreenStopsTheClock) {
  config->FbAppId = "1234";
  BNManager* root = BuildRoot();
  auto& social = engine::Sdk::Get().social;
  world.StepFrames(3);
  EXPECT_TRUE(root->fbManager()->IsEnabled());
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_EQ(social.activations(), 1);
  EXPECT_EQ(engine::Log::Count("[Facebook] not init"), 0);
  social.SimulateOwnScreen(true);
  world.StepFrames(2);
  EXPECT_EQ(world.timeScale(), 0.0f);
  social.SimulateOwnScreen(false);
  world.StepFrames(2);
  EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(ServicesFixture, TheAppAnalyticsSdkTurnsCollectionOnOnceItsDependenciesAreChecked) {
  BuildRoot();
  auto& analytics = engine::Sdk::Get().analytics;
  // Collection is switched off first so that the manager turning it on can be seen.
  analytics.SetAnalyticsCollectionEnabled(false);
  FirebaseManager* firebase = world.CreateGameObject("FirebaseManager")->AddComponent<FirebaseManager>();
  // Creating the component is not enough; collection comes on during the frames that follow.
  EXPECT_FALSE(analytics.collectionEnabled());
  world.StepFrames(3);
  EXPECT_TRUE(firebase->ready());
  EXPECT_TRUE(analytics.collectionEnabled());
}
