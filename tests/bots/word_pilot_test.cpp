// The word pilots on the real game scene with a game order of the word wheel only: the pilot
// plays every word map from Home to a win, spelling each front person's name on the wheel, and
// every person of the map dies; a pilot that spells the letters of the name in another order
// kills no one, and the first person stays alive and in front. And how the pilot plans its path.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bots/Autoplay.h"
#include "bots/OneModeOrder.h"
#include "bots/Pilot.h"
#include "bots/View.h"
#include "bots/word/WordPilot.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/Menus.h"
#include "game/frame/ResourcesManager.h"
#include "game/minigames/word/LineParent.h"
#include "game/minigames/word/Person.h"
#include "game/people/CharacterRagdoll.h"
#include "tests/bots/LateRelay.h"

using namespace Brannoc;
using Brannoc::TvKiller::LineParent;
using Brannoc::TvKiller::Person;

namespace {

int UseWordOrder(engine::World& world) {
  auto* config = bots::UseOneModeOrder(world, "word", "Maps/Word/");
  return config->numberMaps;
}

bool Dead(Person* p) {
  auto* ragdoll = p ? p->GetComponent<CharacterRagdoll>() : nullptr;
  return ragdoll && ragdoll->Enabled();
}

class WordPilotScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(DEADLINE_CONTENT);
    ASSERT_TRUE(StartGame(world));
    maps = UseWordOrder(world);
  }
  void LoadMap(int index) {
    BNBehaviour::DATAMANAGER->SetInt("word", index + 1);
    world.StepFrames(2);  // Home, with this map loaded
  }
  static Game* game() { return BNBehaviour::GAME.get(); }
  static LineParent* Controller() {
    return game()->map ? game()->map->gameObject()->GetComponentInChildren<LineParent>(true) : nullptr;
  }

  engine::World world;
  int maps = 0;
};

// Every map once, in the order's own progression: each person dies, in stage order, and the win
// menu shows.
TEST_F(WordPilotScenario, ThePilotSpellsEveryNameAndWinsEveryMap) {
  ASSERT_GE(maps, 3);
  LoadMap(0);
  bots::Autoplay autoplay(world, 120);
  std::vector<int> peoplePerMap;
  for (int map = 0; map < maps; ++map) {
    SCOPED_TRACE("map " + std::to_string(map));
    std::vector<std::string> deaths;  // names, in the order they died
    std::set<Person*> seen;
    autoplay.onFrame = [&] {
      LineParent* lp = Controller();
      if (!lp || game()->state() != Game::States::Playing) return;  // the last map is still there at first
      for (size_t i = 0; i < lp->persons.size(); ++i) {
        Person* p = lp->persons[i].get();
        if (Dead(p) && seen.insert(p).second) deaths.push_back(lp->correctNames[i]);
      }
    };
    bots::LevelResult r = autoplay.PlayLevel();
    EXPECT_EQ(r.mode, "word");
    EXPECT_EQ(r.map, map);
    ASSERT_EQ(r.result, "WIN") << r.Line();
    LineParent* lp = Controller();
    ASSERT_NE(lp, nullptr);
    EXPECT_EQ(deaths, lp->correctNames) << "every person dies, in stage order";
    for (auto& p : lp->persons) EXPECT_TRUE(Dead(p.get())) << p->gameObject()->name;
    EXPECT_EQ(lp->nameIndex, static_cast<int>(lp->persons.size()));
    EXPECT_TRUE(game()->menuWin->gameObject()->activeInHierarchy());
    peoplePerMap.push_back(static_cast<int>(lp->persons.size()));
  }
  EXPECT_EQ(peoplePerMap, (std::vector<int>{3, 4, 5}));
}

// Its letters in another order: every release is wrong, nobody dies, the level goes on with the
// first person in front showing the first name.
TEST_F(WordPilotScenario, TheNameSpelledInAnotherOrderKillsNoOne) {
  ASSERT_GE(maps, 1);
  LoadMap(0);
  bots::Autoplay autoplay(world, 60);
  bots::WordPilot* pilot = nullptr;
  bots::RegisterPilot("word", [&pilot] {
    auto made = std::make_unique<bots::WordPilot>(bots::WordPilot::Style::Scrambled);
    pilot = made.get();
    return made;
  });
  std::vector<std::string> spelled;  // copied while the pilot plays (it goes with its level)
  autoplay.onFrame = [&] {
    if (pilot) spelled = pilot->spelled();
  };
  bots::LevelResult r = autoplay.PlayLevel(12);
  bots::RegisterPilot("word", [] { return std::make_unique<bots::WordPilot>(); });
  ASSERT_EQ(r.result, "RUNNING") << r.Line();
  // a drag in progress ends: the finger lifts
  auto& script = world.System<engine::InputScript>();
  world.StepUntil([&] { return script.IsIdle(); }, 5);
  world.StepFrames(2);
  LineParent* lp = Controller();
  ASSERT_NE(lp, nullptr);
  ASSERT_FALSE(lp->persons.empty());
  ASSERT_GE(spelled.size(), 2u) << "it tried more than once";
  for (const std::string& w : spelled) {
    EXPECT_NE(w, lp->correctNames[0]);
    EXPECT_EQ(std::multiset<char>(w.begin(), w.end()),
              std::multiset<char>(lp->correctNames[0].begin(), lp->correctNames[0].end()));
  }
  EXPECT_EQ(game()->state(), Game::States::Playing);
  EXPECT_EQ(lp->nameIndex, 0);
  EXPECT_TRUE(lp->currentWord.empty()) << "each wrong word is wiped";
  for (auto& p : lp->persons) EXPECT_FALSE(Dead(p.get())) << p->gameObject()->name;
  // the first person is still the one in front: on screen, nearest the middle, with its name
  Person* first = lp->persons[0].get();
  auto at = bots::View::ScreenPoint(first->transform()->position());
  ASSERT_TRUE(at.has_value());
  EXPECT_NEAR(at->x, engine::Screen::width() * 0.5f, engine::Screen::width() * 0.1f);
  EXPECT_EQ(first->personName->text, lp->correctNames[0]);
}

// With touches landing half a second late (the browser's relayed input), a drag's moves come far
// apart; each stretch still ends on its letter, so the pilot still spells every name and wins.
TEST_F(WordPilotScenario, WithTouchesLandingLateThePilotStillSpellsEveryName) {
  ASSERT_GE(maps, 3);
  LoadMap(2);  // the most people and the longest names
  bots::testing::LateRelay relay(world, 0.5);
  world.System<engine::InputScript>().SetRelay(&relay);
  bots::Autoplay autoplay(world, 240);
  autoplay.onFrame = [&] { relay.Land(); };
  bots::LevelResult r = autoplay.PlayLevel();
  world.System<engine::InputScript>().SetRelay(nullptr);
  EXPECT_EQ(r.mode, "word");
  EXPECT_EQ(r.map, 2);
  EXPECT_EQ(r.result, "WIN") << r.Line();
  EXPECT_GT(relay.sent(), 0) << "the touches went through the relay";
}

// The path: from the centre through each letter's key; a letter repeated on one key leaves it for
// the centre and comes back; a stretch that would cross another key goes through the centre; a
// letter on no key gives no path.
TEST(WordPilotPlan, PathsThroughTheKeys) {
  using bots::WordPilot;
  const engine::Vector2 c{500, 500};
  // four keys on a circle of radius 300: up, right, down, left
  const std::vector<WordPilot::Key> keys = {{{500, 800}, "A"}, {{800, 500}, "B"}, {{500, 200}, "C"}, {{200, 500}, "D"}};
  struct Case {
    std::string word;
    std::vector<engine::Vector2> path;
  };
  const std::vector<Case> cases = {
      {"AB", {c, {500, 800}, {800, 500}}},               // neighbours: straight
      {"AC", {c, {500, 800}, {500, 200}}},               // across: the straight way meets no key
      {"AA", {c, {500, 800}, c, {500, 800}}},            // the same key twice
      {"ABA", {c, {500, 800}, {800, 500}, {500, 800}}},  // back and forth between neighbours
      {"AZ", {}},                                        // a letter on no key
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.word);
    const auto path = WordPilot::Plan(k.word, keys, c, 120);
    ASSERT_EQ(path.size(), k.path.size());
    for (size_t i = 0; i < path.size(); ++i) {
      EXPECT_FLOAT_EQ(path[i].x, k.path[i].x);
      EXPECT_FLOAT_EQ(path[i].y, k.path[i].y);
    }
  }
  // a key in the way: B sits on the straight line from A to C
  const std::vector<WordPilot::Key> line = {{{100, 100}, "A"}, {{300, 100}, "B"}, {{500, 100}, "C"}};
  const auto path = WordPilot::Plan("AC", line, {300, 400}, 80);
  ASSERT_EQ(path.size(), 4u);
  EXPECT_FLOAT_EQ(path[2].y, 400) << "round through the centre";
  EXPECT_EQ(WordPilot::Scramble("TOM"), "MOT");
  EXPECT_EQ(WordPilot::Scramble("ANNA"), "NNAA");
  EXPECT_EQ(WordPilot::Scramble("AA"), "");
}

}  // namespace
