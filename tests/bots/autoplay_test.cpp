// The bots play the shipped game from Home through its rotation, through input events only,
// and win every level.
#include "bots/Autoplay.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "game/Bootstrap.h"
#include "game/frame/ResourcesManager.h"

namespace {

struct Played {
  std::vector<bots::LevelResult> levels;
};

Played PlayRotation(int levels, uint32_t seed) {
  engine::Resources::SetContentDir(DEADLINE_CONTENT);
  engine::WorldOptions o;
  o.seed = seed;
  engine::World world(o);
  Played p;
  EXPECT_TRUE(Brannoc::StartGame(world));
  bots::Autoplay play(world, 120);
  for (int i = 0; i < levels; ++i) {
    p.levels.push_back(play.PlayLevel());
    if (p.levels.back().result == "STUCK") break;
  }
  world.Quit();
  return p;
}

}  // namespace

TEST(Autoplay, TheBotsWinEveryLevelOfTheFirstTwoRoundsOfTheRotation) {
  Played p = PlayRotation(10, 1);
  ASSERT_EQ(p.levels.size(), 10u);
  std::set<std::string> maps;
  for (const auto& r : p.levels) {
    EXPECT_EQ(r.result, "WIN") << r.Line();
    maps.insert(r.mode + std::to_string(r.map));
  }
  // every hand-made map of the first two modes of the order was played
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(maps.count("notebook" + std::to_string(i))) << "notebook map " << i;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(maps.count("judge" + std::to_string(i))) << "judge map " << i;
  EXPECT_EQ(p.levels.front().level, 1);
  EXPECT_EQ(p.levels.back().level, 10);
}

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
  Played a = PlayRotation(3, 42), b = PlayRotation(3, 42);
  ASSERT_EQ(a.levels.size(), b.levels.size());
  for (size_t i = 0; i < a.levels.size(); ++i) EXPECT_EQ(a.levels[i].Line(), b.levels[i].Line());
}
