// The notebook pilot on the real game scene and the shipped notebook maps: it plays each map
// from Playing to Win through the input script, names a charging warrior first, and types its
// names in mixed case.
#include <gtest/gtest.h>

#include "bots/Autoplay.h"
#include "bots/notebook/NotebookPilot.h"
#include "engine/core/Log.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/ResourcesManager.h"
#include "game/frame/Warrior.h"
#include "game/people/Character.h"
#include "game/people/CharacterInteraction.h"

using namespace Brannoc;

namespace {

class NotebookPilotScenario : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(DEADLINE_CONTENT);
    ASSERT_TRUE(StartGame(world));
    bots::RegisterNotebookPilot();
    auto& order = BNBehaviour::RESOURCESMANAGER->_gameOrder;
    int turn = -1;
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] && order[i]->name == "notebook") turn = static_cast<int>(i);
    ASSERT_GE(turn, 0) << "no notebook mode in the game order";
    BNBehaviour::DATAMANAGER->SetInt(DataManager::LEVEL, turn + 1);
    notebookMaps = order[static_cast<size_t>(turn)]->numberMaps;
  }

  engine::World world;
  int notebookMaps = 0;
};

TEST_P(NotebookPilotScenario, PlaysTheMapToAWin) {
  int mapIndex = GetParam();
  ASSERT_LT(mapIndex, notebookMaps);
  BNBehaviour::DATAMANAGER->SetInt("notebook", mapIndex + 1);
  world.StepFrames(2);  // Home, with this map loaded
  // Who is doomed first, and whether the map has a warrior.
  std::string firstDoomed;
  bool warriorFirst = false, hasWarrior = false;
  bots::Autoplay autoplay(world, 90);
  autoplay.onFrame = [&] {
    Game* game = BNBehaviour::GAME.get();
    if (!firstDoomed.empty() || !game || !game->map) return;
    for (const auto& ref : game->map->Characters) {
      CharacterInteraction* c = ref.get();
      if (!c) continue;
      if (c->GetComponent<Warrior>()) hasWarrior = true;
      if (c->IsDying()) {
        firstDoomed = c->Name();
        warriorFirst = c->GetComponent<Warrior>() != nullptr;
        return;
      }
    }
  };
  bots::LevelResult r = autoplay.PlayLevel();
  EXPECT_EQ(r.mode, "notebook");
  EXPECT_EQ(r.map, mapIndex);
  EXPECT_EQ(r.result, "WIN") << r.Line();
  EXPECT_FALSE(firstDoomed.empty());
  if (hasWarrior) {
    EXPECT_TRUE(warriorFirst) << "first named: " << firstDoomed;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryNotebookMap, NotebookPilotScenario, ::testing::Range(0, 5));

// The arena's warrior walks straight at the player. With the view turned so that another
// person stands nearer the centre of the screen, the pilot still names the warrior first: it
// watches who comes closer before it names anybody.
TEST_F(NotebookPilotScenario, NamesTheChargingWarriorFirstEvenWhenSomeoneElseIsCentred) {
  const int arena = 4;
  ASSERT_LT(arena, notebookMaps);
  BNBehaviour::DATAMANAGER->SetInt("notebook", arena + 1);
  bool turned = false;
  std::string firstDoomed;
  bots::Autoplay autoplay(world, 90);
  autoplay.onFrame = [&] {
    Game* game = BNBehaviour::GAME.get();
    if (!game || !game->map || game->state() != Game::States::Playing) return;
    if (!turned) {
      auto* body = world.FindObjectOfType<Character>();
      ASSERT_NE(body, nullptr);
      body->transform()->set_localEulerAngles({0, -10, 0});  // the person at -9.7 degrees is centred
      turned = true;
    }
    if (!firstDoomed.empty()) return;
    for (const auto& ref : game->map->Characters)
      if (CharacterInteraction* c = ref.get(); c && c->IsDying() && firstDoomed.empty()) firstDoomed = c->Name();
  };
  bots::LevelResult r = autoplay.PlayLevel();
  EXPECT_EQ(r.result, "WIN") << r.Line();
  auto* warrior = world.FindObjectOfType<Warrior>(true);
  ASSERT_NE(warrior, nullptr);
  EXPECT_EQ(firstDoomed, warrior->GetComponent<CharacterInteraction>()->Name());
}

TEST(NotebookPilotTyping, MixesTheLetterCaseAndKeepsOtherCharacters) {
  struct Case {
    const char* name;
    unsigned seed;
    const char* typed;
  } cases[] = {{"Brutus", 0, "BrUtUs"}, {"Brutus", 1, "bRuTuS"}, {"Anna lee", 0, "AnNa LeE"}, {"Émile", 0, "ÉMiLe"}};
  for (const Case& c : cases) EXPECT_EQ(bots::NotebookPilot::MixCase(c.name, c.seed), c.typed) << c.name;
}

}  // namespace
