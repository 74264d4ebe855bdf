// The shipped win menu's result: the level's kills counted up from 0 as the menu shows, the
// count row left out for a level won without a kill, and the stored kills left to the
// in-level counter.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Menus.h"
#include "game/frame/Player.h"

using namespace Brannoc;
using States = Game::States;

namespace {

class WinMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
    engine::Log::Clear();
    ASSERT_TRUE(StartGame(world));
    game = BNBehaviour::GAME.get();
    ASSERT_NE(game, nullptr);
    menu = game->menuWin.get();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->tKills) << "the scene sets the win menu's kill count";
    ASSERT_TRUE(menu->goKills) << "the scene sets the win menu's count row";
    ASSERT_TRUE(world.StepUntil([&] { return game->state() == States::Home; }, 1));
  }
  // Plays into a level, lets it end in a win with `kills` kills.
  void WinWith(int kills) {
    game->set_state(States::Playing);
    world.StepFrames(2);
    Player::killCount = kills;
    game->set_state(States::Win);
  }
  int Shown() const { return std::stoi(menu->tKills->text); }

  engine::World world;
  Game* game = nullptr;
  MenuWin* menu = nullptr;
};

}  // namespace

TEST_F(WinMenu, TheKillCountRisesFromZeroToTheLevelsKills) {
  struct Case {
    int kills;
  };
  for (Case c : {Case{1}, Case{3}, Case{7}}) {
    SCOPED_TRACE("kills " + std::to_string(c.kills));
    WinWith(c.kills);
    EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
    EXPECT_TRUE(menu->goKills->activeInHierarchy());
    EXPECT_EQ(menu->tKills->text, "0") << "the count starts from nothing";
    // The number never goes down and never passes the level's kills on its way; 40 % into
    // the count it is still below them, and it is there shortly after the count's time.
    int last = 0, atTwoFifths = -1;
    bool passedThroughBelow = false;
    const float step = 1.0f / 30;
    const float twoFifths = MenuWin::KILLS_COUNT_DELAY + 0.4f * MenuWin::KILLS_COUNT_TIME;
    for (float t = step; t < MenuWin::KILLS_COUNT_DELAY + MenuWin::KILLS_COUNT_TIME + 0.1f; t += step) {
      world.StepSeconds(step);
      int v = Shown();
      EXPECT_GE(v, last);
      EXPECT_LE(v, c.kills);
      if (v > 0 && v < c.kills) passedThroughBelow = true;
      if (atTwoFifths < 0 && t >= twoFifths) atTwoFifths = v;
      last = v;
    }
    if (c.kills > 2) {
      EXPECT_TRUE(passedThroughBelow) << "it counts, it does not jump";
      EXPECT_LT(atTwoFifths, c.kills) << "still rising during the count";
    }
    EXPECT_EQ(Shown(), c.kills);
    world.StepSeconds(2);
    EXPECT_EQ(Shown(), c.kills) << "it rests at the level's kills";
    game->set_state(States::Home);
    world.StepFrames(2);
  }
}

TEST_F(WinMenu, ALevelWonWithoutAKillLeavesTheCountRowOut) {
  WinWith(4);
  world.StepSeconds(1);
  game->set_state(States::Home);
  world.StepFrames(2);
  WinWith(0);
  world.StepFrames(2);
  EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
  EXPECT_FALSE(menu->goKills->activeInHierarchy());
  EXPECT_EQ(menu->tKills->text, "0") << "nothing left over from the level before";
}

TEST_F(WinMenu, TheCountStoresNothing) {
  const int before = BNBehaviour::DATAMANAGER->GetKillCount();
  WinWith(5);
  world.StepSeconds(2);
  EXPECT_EQ(Shown(), 5);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetKillCount(), before) << "the in-level counter stores the kills";
}
