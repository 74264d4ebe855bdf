#include "tests/game/frame/GameFixture.h"

using namespace Brannoc;
using States = Game::States;

using GameStates = test::GameFixture;

TEST_F(GameStates, StartEntersHomeShowsTheHomeMenuAndLoadsTheMap) {
  BuildScene({"A", "B", "C"});
  world.StepFrames(1);
  EXPECT_EQ(gameComp->state(), States::Home);
  EXPECT_TRUE(gameComp->menuHome->gameObject()->activeSelf());
  EXPECT_FALSE(gameComp->menuGame->gameObject()->activeSelf());
  EXPECT_EQ(MapName(), "AMap0");
  EXPECT_EQ(gameComp->map->gameObject()->parent(), gameComp->gameObject());
}

TEST_F(GameStates, TransitionToTheCurrentStateDoesNothing) {
  BuildScene({"A"});
  world.StepFrames(1);
  int changes = 0, loads = 0;
  gameComp->onStateChange.Add([&](States) { ++changes; });
  gameComp->OnMapLoaded.Add([&] { ++loads; });
  engine::Ref<Map> before = gameComp->map;
  gameComp->set_state(States::Home);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(loads, 0);
  EXPECT_TRUE(before);  // the map was not reloaded
}

TEST_F(GameStates, ListenersRunBeforeTheStatesOwnWork) {
  BuildScene({"A", "B"});
  world.StepFrames(1);
  auto* dm = BNBehaviour::DATAMANAGER.get();
  int levelDuringWin = -1;
  bool winMenuShownDuringEvent = true;
  gameComp->onStateChange.Add([&](States s) {
    if (s != States::Win) return;
    levelDuringWin = dm->GetLevel();
    winMenuShownDuringEvent = gameComp->menuWin->gameObject()->activeSelf();
  });
  gameComp->set_state(States::Playing);
  gameComp->set_state(States::Win);
  EXPECT_EQ(levelDuringWin, 1);
  EXPECT_FALSE(winMenuShownDuringEvent);
  EXPECT_EQ(dm->GetLevel(), 2);
  EXPECT_TRUE(gameComp->menuWin->gameObject()->activeSelf());
}

TEST_F(GameStates, WinTwiceIncrementsOnce) {
  BuildScene({"A"});
  world.StepFrames(1);
  gameComp->set_state(States::Playing);
  gameComp->set_state(States::Win);
  gameComp->set_state(States::Win);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetLevel(), 2);
}

TEST_F(GameStates, LoseThenRetryReloadsTheSameMapAndResetsTheKillCount) {
  BuildScene({"A", "B"});
  world.StepFrames(1);
  int loads = 0;
  gameComp->OnMapLoaded.Add([&] { ++loads; });
  gameComp->set_state(States::Playing);
  Player::killCount = 3;
  gameComp->set_state(States::Lose);
  EXPECT_TRUE(gameComp->menuLose->gameObject()->activeSelf());
  gameComp->set_state(States::Home);
  EXPECT_EQ(MapName(), "AMap0");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Player::killCount, 0);
  // a win then moves on to the next mode of the rotation
  gameComp->set_state(States::Playing);
  gameComp->set_state(States::Win);
  gameComp->set_state(States::Home);
  EXPECT_EQ(MapName(), "BMap0");
}

TEST_F(GameStates, OldMapIsGoneBeforeTheNewOneIsCreated) {
  BuildScene({"A", "B"});
  world.StepFrames(1);
  engine::Ref<Map> old = gameComp->map;
  gameComp->set_state(States::Playing);
  gameComp->set_state(States::Win);
  gameComp->set_state(States::Home);
  EXPECT_FALSE(old);
  EXPECT_EQ(gameComp->gameObject()->childCount(), 1);
}
