// Reward actions go through a rewarded ad: only a fully watched one writes the action.
#include "engine/sdk/Sdk.h"
#include "tests/game/notebook/book_scene.h"

using booktest::NotebookScene;

namespace {

// Runs a reward action against the simulated ad SDK, first leaving the ad early, then watching it
// through. SetUp makes ads load fast and last briefly; Watch picks the ending before each press.
// The SDK settings are global, so TearDown puts the saved ones back for other tests.
class BookRewards : public NotebookScene {
 protected:
  void SetUp() override {
    NotebookScene::SetUp();
    saved = engine::Sdk::Get().config();
    engine::SdkConfig c = saved;
    c.fillRate = 1;
    c.loadLatency = 0.1f;
    c.adLength = 1;
    engine::Sdk::Get().SetConfig(c);
    // Set before Build, which hands this config to the services root.
    config->AndroidRewarded = "rewarded";
  }
  void TearDown() override { engine::Sdk::Get().SetConfig(saved); }
  // Starts from the current settings, not `saved`, so the short ad timings survive.
  void Watch(bool toTheEnd) {
    engine::SdkConfig c = engine::Sdk::Get().config();
    c.watchToEnd = toTheEnd;
    engine::Sdk::Get().SetConfig(c);
  }
  engine::SdkConfig saved;
};

TEST_F(BookRewards, AnUnwatchedAdWritesNothingAWatchedOneWritesTheRewardAction) {
  Build({{"John", {0, 0, 2.5f}, {{"Truck", true}}}, {"Mary", {1, 0, 3}, {{"Van", false}}}});
  Play();
  auto* ads = Brannoc::Quillkit::BNManager::instance->adsManager();
  ASSERT_TRUE(world.StepUntil([&] { return ads->IsRewardBasedVideo(); }, 5));

  Watch(false);
  ChooseAndPress(0, 0);
  world.StepSeconds(3);  // the ad plays (game time frozen meanwhile) and is left early
  EXPECT_TRUE(book->_actionPage.lines.empty());
  EXPECT_FALSE(PersonAt(0)->IsDying());
  EXPECT_TRUE(Shown(book->_actionButtons[0].button));

  ASSERT_TRUE(world.StepUntil([&] { return ads->IsRewardBasedVideo(); }, 5));
  Watch(true);
  // The target is still chosen and its buttons still shown, so a bare press is enough.
  Press(book->_actionButtons[0].button.get());
  ASSERT_TRUE(world.StepUntil([&] { return !book->_actionPage.lines.empty(); }, 5));
  EXPECT_EQ(book->_actionPage.lines[0].text->text, "Truck");
  EXPECT_TRUE(PersonAt(0)->IsDying());
  EXPECT_FALSE(Shown(book->_actionButtons[0].button));
  // The action runs one second after its line is written; 1.1 leaves a few frames of slack.
  world.StepSeconds(1.1);
  EXPECT_EQ(ActionOf(0, 0)->calls.size(), 1u);
}

}  // namespace
