// A lost level stays lost, on the real game scene: the arena's warrior strikes while the
// player is naming him, and the notebook's inputs keep coming at the lose menu. Every player
// action goes through the input script at the screen positions a player would use.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bots/MenuPilot.h"
#include "bots/View.h"
#include "bots/notebook/NotebookPilot.h"
#include "bots/notebook/NotebookSight.h"
#include "engine/assets/Resources.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiRaycaster.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/Menus.h"
#include "game/frame/ResourcesManager.h"
#include "game/frame/Warrior.h"
#include "game/notebook/Book.h"
#include "game/notebook/BookKeyboard.h"
#include "game/people/Character.h"
#include "game/people/CharacterInteraction.h"

using namespace Brannoc;
using States = Game::States;

namespace {

class LostLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(DEADLINE_CONTENT);
    ASSERT_TRUE(StartGame(world));
    auto& order = BNBehaviour::RESOURCESMANAGER->_gameOrder;
    SubgameConfig* notebook = nullptr;
    int turn = -1;
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] && order[i]->name == "notebook") {
        turn = static_cast<int>(i);
        notebook = order[i].get();
      }
    ASSERT_NE(notebook, nullptr) << "no notebook mode in the game order";
    // The first notebook map whose content places a warrior.
    for (int m = 0; m < notebook->numberMaps && warriorMap < 0; ++m) {
      std::ifstream in(std::string(DEADLINE_CONTENT) + "/Resources/" + notebook->loadPath + "Map" + std::to_string(m) +
                       ".json");
      std::stringstream text;
      text << in.rdbuf();
      if (text.str().find("Warrior") != std::string::npos) warriorMap = m;
    }
    ASSERT_GE(warriorMap, 0) << "no notebook map with a warrior";
    BNBehaviour::DATAMANAGER->SetInt(DataManager::LEVEL, turn + 1);
    BNBehaviour::DATAMANAGER->SetInt("notebook", warriorMap + 1);
    game()->onStateChange.Add([this](States s) { states.push_back(s); });
  }

  static Game* game() { return BNBehaviour::GAME.get(); }
  engine::InputScript& script() { return world.System<engine::InputScript>(); }
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    double start = world.time(), startReal = world.unscaledTime();
    while (!done()) {
      if (world.time() - start > seconds || world.unscaledTime() - startReal > seconds * 4) return false;
      world.StepFrames(1);
    }
    return true;
  }
  // Taps through the menus (the menu pilot) until the game is in `state`.
  bool MenusTo(States state) {
    bots::MenuPilot menus;
    return StepUntil(
        [&] {
          if (game()->state() == state) return true;
          menus.Tick(script());
          return false;
        },
        30);
  }
  // Whether the topmost user-interface hit at a screen point belongs to `menu`'s panel.
  bool MenuTakes(const AMenu* menu, engine::Vector2 p) {
    std::vector<engine::UiHit> hits = engine::UiRaycaster::RaycastAll(world, p);
    if (hits.empty()) return false;
    for (engine::GameObject* g = hits.front().object; g; g = g->parent())
      if (g == menu->gameObject()) return true;
    ADD_FAILURE() << "the tap at " << p.x << "," << p.y << " lands on " << hits.front().object->Path();
    return false;
  }
  // The screen centres of the notebook's buttons that lie on the screen, shown or not.
  std::vector<engine::Vector2> NotebookButtonPoints(Book* book, BookKeyboard* keys) {
    std::vector<engine::Button*> buttons = {keys->_bookButton.get(), keys->_editButton.get()};
    for (auto& b : book->_actionButtons) buttons.push_back(b.button.get());
    std::vector<engine::Vector2> points;
    for (engine::Button* b : buttons) {
      bool ok = false;
      engine::Vector2 p = b ? engine::UiQuery::ScreenCenter(b, &ok) : engine::Vector2{};
      bool onScreen = p.x >= 0 && p.y >= 0 && p.x <= engine::Screen::width() && p.y <= engine::Screen::height();
      if (ok && onScreen) points.push_back(p);
    }
    return points;
  }

  engine::World world;
  int warriorMap = -1;
  std::vector<States> states;
};

TEST_F(LostLevel, NamingTheWarriorDuringHisStrikeAndTappingTheNotebookAtTheLoseMenuStayLost) {
  world.StepFrames(2);
  ASSERT_EQ(game()->state(), States::Home);
  Warrior* warrior = world.FindObjectOfType<Warrior>();
  ASSERT_NE(warrior, nullptr);
  const std::string warriorName = warrior->GetComponent<CharacterInteraction>()->Name();
  const std::string mapPath = BNBehaviour::RESOURCESMANAGER->mapLast->path;
  const int level = BNBehaviour::DATAMANAGER->GetLevel();
  const int notebookLevel = BNBehaviour::DATAMANAGER->GetInt("notebook", 0);
  ASSERT_TRUE(MenusTo(States::Playing));
  Book* book = bots::NotebookSight::FindBook(world);
  BookKeyboard* keys = bots::NotebookSight::FindKeyboard(world);
  ASSERT_TRUE(book && keys);
  Character* body = world.FindObjectOfType<Character>();
  ASSERT_NE(body, nullptr);

  // While he walks in: open the name field and type his name; submit just before he is in
  // range, and choose his death once his strike has begun.
  bool typed = false, submitted = false, chosen = false;
  States stateAtChoice = States::None;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (game()->state() != States::Playing) return true;
        if (!script().IsIdle()) return false;
        if (!typed) {
          if (auto p = bots::View::TapPoint(keys->_bookButton.get())) {
            script().Tap(*p);
            script().WaitFrames(3);
            script().Type(bots::NotebookPilot::MixCase(warriorName, 1));
            typed = true;
          }
          return false;
        }
        engine::Vector3 a = warrior->transform()->position(), b = body->transform()->position();
        a.y = b.y;
        if (!submitted && engine::Vector3::Distance(a, b) < Warrior::STRIKE_DISTANCE + 0.3f) {
          script().Submit();
          submitted = true;
          return false;
        }
        if (submitted && !chosen && warrior->HasReachTarget()) {
          for (auto& b2 : book->_actionButtons)
            if (auto p = bots::View::TapPoint(b2.button.get()); p && !(b2.rewardImage && b2.rewardImage->enabled())) {
              script().Tap(*p);
              chosen = true;
              stateAtChoice = game()->state();
              break;
            }
        }
        return false;
      },
      90));
  ASSERT_TRUE(chosen) << "the warrior struck before his death could be chosen";
  EXPECT_EQ(stateAtChoice, States::Playing);
  ASSERT_EQ(game()->state(), States::Lose);
  world.StepFrames(2);
  EXPECT_TRUE(warrior->GetComponent<CharacterInteraction>()->IsDying()) << "his death was not written in time";

  // At the lose menu: the menu takes every tap where the notebook's buttons are, and the
  // notebook pilot goes on tapping and typing as it would through a whole level.
  MenuLose* lose = game()->menuLose.get();
  ASSERT_TRUE(lose->gameObject()->activeInHierarchy());
  std::vector<engine::Vector2> points = NotebookButtonPoints(book, keys);
  EXPECT_FALSE(points.empty());
  for (engine::Vector2 p : points) EXPECT_TRUE(MenuTakes(lose, p)) << p.x << "," << p.y;
  // Whatever the notebook shows, use it as the pilot would: tap an action button, or open the
  // name field and type the name of someone not yet doomed.
  unsigned typedCount = 0;
  int taps = 0;
  double until = world.time() + 30;
  while (world.time() < until && game()->state() == States::Lose) {
    if (script().IsIdle()) {
      std::optional<engine::Vector2> action;
      for (auto& b : book->_actionButtons)
        if (auto p = bots::View::TapPoint(b.button.get()); p && !action) action = p;
      auto start = bots::View::TapPoint(keys->_bookButton.get());
      if (!start) start = bots::View::TapPoint(keys->_editButton.get());
      std::string name;
      for (const auto& ref : game()->map->Characters)
        if (CharacterInteraction* c = ref.get(); c && !c->IsDying() && name.empty()) name = c->Name();
      if (action) {
        script().Tap(*action);
        script().Wait(2.6f);
        ++taps;
      } else if (start && !name.empty()) {
        script().Tap(*start);
        script().WaitFrames(3);
        script().Type(bots::NotebookPilot::MixCase(name, typedCount++));
        script().Submit();
        script().WaitFrames(30);
        ++taps;
      }
    }
    world.StepFrames(1);
  }
  EXPECT_GT(taps, 0) << "the notebook offered nothing to tap at the lose menu";
  EXPECT_EQ(game()->state(), States::Lose);
  EXPECT_EQ(std::count(states.begin(), states.end(), States::Win), 0);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetLevel(), level);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetInt("notebook", 0), notebookLevel);
  EXPECT_TRUE(lose->gameObject()->activeInHierarchy());

  // Retry: back at Home with the same map.
  script().Clear();
  world.StepUntil([&] { return script().IsIdle(); }, 2);
  ASSERT_TRUE(MenusTo(States::Home));
  EXPECT_EQ(BNBehaviour::RESOURCESMANAGER->mapLast->path, mapPath);
  ASSERT_TRUE(game()->map);
  EXPECT_NE(world.FindObjectOfType<Warrior>(), nullptr);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetLevel(), level);
}

// The win and lose menus cover the whole screen for the pointer: nothing below them (the
// notebook, the level) can be tapped while one shows.
TEST_F(LostLevel, TheWinAndLoseMenusTakeEveryTapOnTheScreen) {
  world.StepFrames(2);
  ASSERT_TRUE(MenusTo(States::Playing));
  world.StepSeconds(1.5);
  Book* book = bots::NotebookSight::FindBook(world);
  BookKeyboard* keys = bots::NotebookSight::FindKeyboard(world);
  ASSERT_TRUE(book && keys);
  ASSERT_TRUE(bots::View::TapPoint(keys->_bookButton.get())) << "the notebook's button shows while playing";
  std::vector<engine::Vector2> points = NotebookButtonPoints(book, keys);
  ASSERT_FALSE(points.empty());
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  for (float fx : {0.02f, 0.5f, 0.98f})
    for (float fy : {0.02f, 0.3f, 0.5f, 0.8f, 0.98f}) points.push_back({w * fx, h * fy});
  for (AMenu* menu : {static_cast<AMenu*>(game()->menuLose.get()), static_cast<AMenu*>(game()->menuWin.get())}) {
    SCOPED_TRACE(menu->gameObject()->name);
    game()->menuGame->Hide();
    menu->Display();
    world.StepFrames(1);
    for (engine::Vector2 p : points) EXPECT_TRUE(MenuTakes(menu, p)) << p.x << "," << p.y;
    menu->Hide();
  }
}

}  // namespace
