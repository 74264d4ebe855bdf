#include "engine/audio/AudioSource.h"
#include "tests/game/services/ServicesFixture.h"

using test::ServicesFixture;
using namespace Brannoc::Quillkit;

namespace {
class Ads : public ServicesFixture {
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

TEST_F(Ads, NoAdUnitConfiguredAnswersAtOnce) {
  config->AndroidInterstitial.clear();
  config->AndroidRewarded.clear();
  config->AndroidBanner.clear();
  BuildRoot();
  EXPECT_TRUE(engine::Log::Contains("[Quillkit][CONFIG][Ads] not init"));
  bool continued = false, rewarded = true;
  EXPECT_FALSE(ads->ShowInterstitial([&] { continued = true; }));
  EXPECT_TRUE(continued);
  EXPECT_FALSE(ads->ShowRewarded([&](bool r) { rewarded = r; }));
  EXPECT_FALSE(rewarded);
}

TEST_F(Ads, TheFirstRequestIsRefusedThenAnAdShowsFreezingTheClock) {
  ads = nullptr;
  BuildRoot();
  ads->delayInterstitialOverride = 0;
  world.StepSeconds(1);  // initialised and loaded
  int continued = 0;
  EXPECT_FALSE(ads->ShowInterstitial([&] { ++continued; }));
  EXPECT_EQ(continued, 1);
  world.set_timeScale(0.5f);
  EXPECT_TRUE(ads->ShowInterstitial([&] { ++continued; }));
  world.StepFrames(2);
  EXPECT_TRUE(ads->interstitialVisible);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  world.StepSeconds(2.5);
  EXPECT_FALSE(ads->interstitialVisible);
  EXPECT_EQ(continued, 2);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);  // restored, not reset to 1
  EXPECT_EQ(data->GetInterstitialsNb(), 1);
}

TEST_F(Ads, AnAdThatFailsToDisplayStillRunsTheContinuationAndResumesTheMusic) {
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
  EXPECT_EQ(continued, 0);
  world.StepFrames(3);
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(ads->interstitialVisible);

  std::vector<bool> rewards;
  EXPECT_TRUE(ads->ShowRewarded([&](bool r) { rewards.push_back(r); }));
  EXPECT_FALSE(music->isPlaying());
  world.StepFrames(3);
  EXPECT_EQ(rewards, std::vector<bool>{false});
  EXPECT_TRUE(music->isPlaying());
  world.StepSeconds(3);  // nothing more arrives for either request
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(rewards.size(), 1u);
}
