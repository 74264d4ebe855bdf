// The no-connection screen and the rating prompt on the real game scene.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/sdk/Sdk.h"
#include "game/Bootstrap.h"
#include "game/services/BNManager.h"
#include "game/services/NoInternetManager.h"
#include "game/services/RateManager.h"

using namespace Brannoc::Quillkit;

namespace {

class Connectivity : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  // A fresh game (the services root is one per process: the previous world goes first); the
  // configuration asset is shared by the process, so the root gets its own copy.
  void Start() {
    worldPtr.reset();
    worldPtr = std::make_unique<engine::World>();
    engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(Brannoc::StartGame(*worldPtr));
    root = BNManager::instance.get();
    ASSERT_NE(root, nullptr);
    root->bnConfig = std::make_shared<BNConfig>(*root->bnConfig);
  }
  std::unique_ptr<engine::World> worldPtr;
  engine::World& world() { return *worldPtr; }
  BNManager* root = nullptr;
};

TEST_F(Connectivity, OfflineShowsTheScreenOnTheNextFrameAndOnlineHidesIt) {
  NoInternetManager* net = root->noInternetManager();
  ASSERT_NE(net, nullptr);
  ASSERT_TRUE(net->canvas);
  world().StepFrames(2);
  EXPECT_FALSE(net->canvas->activeInHierarchy());
  auto& network = engine::Sdk::Get().network;
  network.SetOffline(true);
  world().StepFrames(1);
  EXPECT_TRUE(net->canvas->activeInHierarchy());
  world().StepSeconds(2);
  EXPECT_TRUE(net->canvas->activeInHierarchy());
  network.SetOffline(false);
  world().StepFrames(1);
  EXPECT_FALSE(net->canvas->activeInHierarchy());
}

TEST_F(Connectivity, TheRatingPromptComesAfterAWinOnlyWhenConfigured) {
  struct Case {
    const char* name;
    bool rateBox, win, shown;
  };
  const Case cases[] = {
      {"not configured, a win", false, true, false},
      {"configured, a loss", true, false, false},
      {"configured, a win", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    root->bnConfig->RateBoxShow = c.rateBox;
    world().StepFrames(1);  // the rate manager's start
    RateManager* rate = root->rateManager();
    auto& rating = engine::Sdk::Get().rating;
    EXPECT_EQ(rating.settings.androidBundleId.empty(), !c.rateBox);
    root->OnGameStarted(1);  // the level's end reaches the rate manager through the root
    root->OnGameFinished(c.win, 0);
    EXPECT_EQ(rate->IsShow(), c.shown);
    EXPECT_EQ(rating.promptsShown(), c.shown ? 1 : 0);
  }
}

TEST_F(Connectivity, AForcedPromptShowsWithoutTheConfiguration) {
  root->bnConfig->RateBoxShow = false;
  world().StepFrames(1);
  RateManager* rate = root->rateManager();
  rate->Show(false);
  EXPECT_FALSE(rate->IsShow());  // the prompt has no store entry: refused
  rate->Show(true);
  EXPECT_TRUE(rate->IsShow());
}

}  // namespace
