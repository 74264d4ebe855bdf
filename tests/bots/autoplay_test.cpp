// The bots play the shipped game from Home through its rotation, through input events only,
// and win every level.
#include "bots/Autoplay.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "game/Bootstrap.h"
#include "game/frame/ResourcesManager.h"

namespace {

struct Played {
  std::vector<bots::LevelResult> levels;
  std::vector<std::string> order;  // the modes of the game order, as loaded
};

// Plays `levels` levels from Home; with `levels` 0, one full round of the game order.
Played PlayRotation(int levels, uint32_t seed) {
  engine::Resources::SetContentDir(DEADLINE_CONTENT);
  engine::WorldOptions o;
  o.seed = seed;
  engine::World world(o);
  Played p;
  EXPECT_TRUE(Brannoc::StartGame(world));
  for (const auto& c : Brannoc::BNBehaviour::RESOURCESMANAGER->_gameOrder) p.order.push_back(c ? c->name : "");
  if (levels == 0) levels = static_cast<int>(p.order.size());
  bots::Autoplay play(world, 120);
  for (int i = 0; i < levels; ++i) {
    p.levels.push_back(play.PlayLevel());
    if (p.levels.back().result == "STUCK") break;
  }
  world.Quit();
  return p;
}

}  // namespace

// Every map of every mode is won by its pilot in the modes' own tests; here the shipped game is
// played as a player meets it: one whole round of the rotation, each level the mode its place
// in the order names.
TEST(Autoplay, TheBotsWinEveryLevelOfAFullRoundOfTheRotation) {
  Played p = PlayRotation(0, 1);
  ASSERT_GE(p.order.size(), 2u);
  ASSERT_EQ(p.levels.size(), p.order.size());
  std::set<std::string> modes;
  for (size_t i = 0; i < p.levels.size(); ++i) {
    const bots::LevelResult& r = p.levels[i];
    EXPECT_EQ(r.result, "WIN") << r.Line();
    EXPECT_EQ(r.mode, p.order[i]) << "level " << i + 1;
    EXPECT_EQ(r.level, static_cast<int>(i) + 1);
    modes.insert(r.mode);
  }
  EXPECT_EQ(modes, std::set<std::string>(p.order.begin(), p.order.end()));
}

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
  Played a = PlayRotation(3, 42), b = PlayRotation(3, 42);
  ASSERT_EQ(a.levels.size(), b.levels.size());
  for (size_t i = 0; i < a.levels.size(); ++i) EXPECT_EQ(a.levels[i].Line(), b.levels[i].Line());
}
