// The in-level kill counter of the real game scene, seen at every moment of two levels: hidden
// until the notebook first closes, then fading in with the stored total, counting up the
// level's kills, fading out, and staying transparent until the next close.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Menus.h"

using namespace Brannoc;
using States = Game::States;

namespace {

class KillCounter : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
    engine::Log::Clear();
    ASSERT_TRUE(StartGame(world));
    game = BNBehaviour::GAME.get();
    ASSERT_NE(game, nullptr);
    counter = game->menuGame->uiKillcount.get();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return game->state() == States::Home; }, 1));
  }
  engine::Text* CountText() const { return counter->gameObject()->GetComponentInChildren<engine::Text>(true); }
  engine::Image* Icon() const { return counter->gameObject()->GetComponentInChildren<engine::Image>(true); }
  // Whether the player sees anything of the counter: shown, and text or icon not transparent.
  bool Seen() const {
    if (!counter->gameObject()->activeInHierarchy()) return false;
    return CountText()->EffectiveAlpha() > 0.001f || Icon()->EffectiveAlpha() > 0.001f;
  }
  // What the notebook does when it closes with `kills` kills in the level.
  void CloseWith(int kills) { counter->Display(kills); }
  // Runs one close: checks the counter at each step of its animation from the stored total.
  void ExpectOneClose(int kills) {
    const int total = BNBehaviour::DATAMANAGER->GetKillCount();
    CloseWith(kills);
    world.StepFrames(1);
    EXPECT_TRUE(counter->gameObject()->activeInHierarchy());
    EXPECT_EQ(CountText()->text, std::to_string(total));
    EXPECT_LT(CountText()->alpha(), 0.1f);  // the fade-in starts from transparent
    world.StepSeconds(1.0);
    EXPECT_NEAR(CountText()->alpha(), 1.0f, 0.02f);
    EXPECT_NEAR(Icon()->alpha(), 1.0f, 0.02f);
    world.StepSeconds(0.55);
    EXPECT_EQ(CountText()->text, std::to_string(total + kills));
    EXPECT_EQ(BNBehaviour::DATAMANAGER->GetKillCount(), total) << "stored only when the animation ends";
    world.StepSeconds(1.0);
    EXPECT_FALSE(Seen());
    EXPECT_TRUE(counter->gameObject()->activeInHierarchy()) << "the panel stays active, only transparent";
    EXPECT_EQ(BNBehaviour::DATAMANAGER->GetKillCount(), total + kills);
  }

  engine::World world;
  Game* game = nullptr;
  UI_Killcount* counter = nullptr;
};

}  // namespace

TEST_F(KillCounter, HiddenUntilTheFirstCloseThenCountsEveryCloseOfTheRun) {
  BNBehaviour::DATAMANAGER->AddKillCount(10);  // kills of earlier runs
  game->set_state(States::Playing);
  world.StepSeconds(1);
  EXPECT_FALSE(Seen()) << "nothing has been counted in this run yet";

  ExpectOneClose(2);
  game->set_state(States::Win);
  world.StepFrames(2);
  game->set_state(States::Home);
  world.StepFrames(2);
  game->set_state(States::Playing);
  world.StepSeconds(1);
  EXPECT_FALSE(Seen()) << "the next level starts with the counter transparent";

  ExpectOneClose(3);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetKillCount(), 15);
}

// As in a notebook level: the game enters Win 3 s after the close starts and the counter is
// called 0.8 s into it, so the win menu replaces the in-level menu during the fade-out.
TEST_F(KillCounter, AWinDuringTheFadeOutStillStoresTheKillsAndTheNextLevelCountsAgain) {
  game->set_state(States::Playing);
  world.StepSeconds(1);
  CloseWith(4);
  world.StepSeconds(2.2);
  game->set_state(States::Win);
  world.StepSeconds(1);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetKillCount(), 4);
  game->set_state(States::Home);
  world.StepFrames(2);
  game->set_state(States::Playing);
  world.StepSeconds(1);
  EXPECT_FALSE(Seen());
  ExpectOneClose(1);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetKillCount(), 5);
}
