// The real game scene, played through button taps only, on a judge map.
#include <gtest/gtest.h>

#include "bots/View.h"
#include "engine/input/InputScript.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "game/Bootstrap.h"
#include "game/GameTypes.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/Menus.h"
#include "game/frame/ResourcesManager.h"
#include "game/minigames/judge/Criminal.h"
#include "game/minigames/judge/JudgeCharacter.h"

using namespace Brannoc;
using States = Game::States;

namespace {

// Plays the real game on the judge's map by tapping buttons at their screen positions. SetUp
// starts the game and selects the judge's turn before any frame is stepped; the tests then queue
// taps in the InputScript and step the world until the game reaches the next state. Progress is
// read back from DATAMANAGER, whose judge level must move on after a win and stay put otherwise.
class JudgeScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(DEADLINE_CONTENT);

    ASSERT_TRUE(StartGame(world));
    game = BNBehaviour::GAME.get();
    ASSERT_NE(game, nullptr);
    // start on the judge's turn of the rotation
    auto& order = BNBehaviour::RESOURCESMANAGER->_gameOrder;
    // The stored level counts from 1 while the order counts from 0, so a judge at index 2 is
    // stored as 3. Empty entries are passed over.
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] && order[i]->name == "judge")
        BNBehaviour::DATAMANAGER->SetInt(DataManager::LEVEL, static_cast<int>(i) + 1);
  }
  void Tap(engine::Button* b) {
    auto p = bots::View::TapPoint(b);
    // A failed ASSERT leaves only this helper: the test is marked as failed but its next lines
    // still run.
    ASSERT_TRUE(p.has_value()) << "button not on screen";
    script().Tap(*p);
  }
  engine::InputScript& script() { return world.System<engine::InputScript>(); }
  bool StepUntilState(States s, double seconds) {
    return world.StepUntil([&] { return game->state() == s; }, seconds);
  }
  JudgeGame::Character* Judge() {
    return game->map ? game->map->gameObject()->GetComponentInChildren<JudgeGame::Character>() : nullptr;
  }
  engine::Button* ButtonOf(engine::GameObject* o) { return o ? o->GetComponentInChildren<engine::Button>() : nullptr; }

  engine::World world;
  Game* game = nullptr;
};

}  // namespace

TEST_F(JudgeScenario, HomePlayingWinHomeThroughTapsAndOnlyTheFirstChoiceDies) {
  ASSERT_TRUE(StepUntilState(States::Home, 1));
  ASSERT_TRUE(game->menuHome->gameObject()->activeInHierarchy());
  world.StepFrames(2);
  Tap(game->menuHome->bPlay.get());
  ASSERT_TRUE(StepUntilState(States::Playing, 2));  // no interstitial yet: at once
  JudgeGame::Character* judge = Judge();
  ASSERT_NE(judge, nullptr);
  world.StepFrames(2);
  engine::Button* left = ButtonOf(judge->_leftButton.get());
  engine::Button* right = ButtonOf(judge->_rightButton.get());
  // Both points are taken before either tap, so the second tap has its target even if the first
  // choice changes the buttons.
  auto leftPoint = bots::View::TapPoint(left), rightPoint = bots::View::TapPoint(right);
  ASSERT_TRUE(leftPoint && rightPoint);
  script().Tap(*leftPoint);
  script().Tap(*rightPoint);  // in quick succession
  ASSERT_TRUE(world.StepUntil([&] { return judge->ended(); }, 1));
  double pressed = world.time();
  auto* leftCriminal = judge->_leftCriminal->GetComponent<JudgeGame::Criminal>();
  auto* rightCriminal = judge->_rightCriminal->GetComponent<JudgeGame::Criminal>();
  ASSERT_TRUE(StepUntilState(States::Win, 3));
  // The delay is measured from the frame on which the judge was seen to have ended, not from the
  // tap itself.
  EXPECT_NEAR(world.time() - pressed, 1.8, 0.05);
  EXPECT_TRUE(leftCriminal->DeadBool());
  EXPECT_FALSE(rightCriminal->DeadBool());
  world.StepFrames(2);
  Tap(game->menuWin->bNext.get());
  ASSERT_TRUE(StepUntilState(States::Home, 2));
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetMiniLevel("judge"), 2);
}

TEST_F(JudgeScenario, TheSkipButtonWinsOnlyForAFullyWatchedRewardedAd) {
  // Both passes share one game. The unwatched one goes first and returns to Home with the back
  // button, which is where the second begins.
  for (bool watch : {false, true}) {
    // Starts from a copy of the current configuration, so the settings not changed here keep their
    // values.
    engine::SdkConfig c = engine::Sdk::Get().config();
    c.watchToEnd = watch;
    // Short enough for the ad to finish within the 2.5 s stepped after the skip tap.
    c.adLength = 1;
    engine::Sdk::Get().SetConfig(c);
    if (game->state() != States::Home) {
      ASSERT_TRUE(StepUntilState(States::Home, 1));
    }
    world.StepFrames(2);
    Tap(game->menuHome->bPlay.get());
    ASSERT_TRUE(StepUntilState(States::Playing, 3));
    // Read afresh in each pass, so the checks below compare with this pass's own level rather than
    // a fixed number.
    int judgeLevel = BNBehaviour::DATAMANAGER->GetMiniLevel("judge");
    // the skip button becomes clickable once a rewarded ad is ready
    ASSERT_TRUE(world.StepUntil([&] { return game->menuGame->bSkip->interactable(); }, 5));
    world.StepSeconds(0.6);  // its pop-in
    Tap(game->menuGame->bSkip.get());
    world.StepSeconds(2.5);
    if (!watch) {
      EXPECT_EQ(game->state(), States::Playing);
      Tap(game->menuGame->bBack.get());
      ASSERT_TRUE(StepUntilState(States::Home, 10));
      // Checked after leaving the map, so neither the unfinished ad nor the way back may advance
      // the level.
      EXPECT_EQ(BNBehaviour::DATAMANAGER->GetMiniLevel("judge"), judgeLevel);
    } else {
      EXPECT_EQ(game->state(), States::Win);
      // The level has already advanced in the Win state, before the return to Home.
      EXPECT_EQ(BNBehaviour::DATAMANAGER->GetMiniLevel("judge"), judgeLevel + 1);
    }
  }
}
