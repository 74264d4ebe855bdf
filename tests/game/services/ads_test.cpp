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
