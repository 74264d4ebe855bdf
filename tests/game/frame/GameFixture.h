/*
 * Gives game tests a scene assembled from components without loading a scene file. SetUp registers
 * the game types and selects the fixture content; a test then calls BuildScene with the modes it
 * wants and works through world, gameComp and resources. The tree is built detached, references
 * are filled in, and the world receives all roots in one step at the end.
 */
#pragma once
// A headless game scene built in code: Game (with PanController and the four menus),
// DataManager, ResourcesManager with a game order over the fixture maps, Cam, the services root,
// and optionally a Player. Each test gets a fresh world and an in-memory preference store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "game/GameTypes.h"
#include "game/frame/Cam.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/Menus.h"
#include "game/frame/PanController.h"
#include "game/frame/Player.h"
#include "game/frame/ResourcesManager.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

namespace test {

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Brannoc::RegisterGameTypes();
    engine::Resources::SetContentDir(std::string(DEADLINE_TEST_FIXTURES) + "/content");
    engine::Log::Clear();
  }

  // Builds and attaches the scene; order lists the fixture modes (folders under Maps/).
  void BuildScene(const std::vector<std::string>& order, bool withPlayer = true) {
    // These pointers own the objects until AttachRoots takes them; raw pointers taken meanwhile
    // stay valid, since moving a unique_ptr does not move its object.
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    auto game = std::make_unique<engine::GameObject>("Game");
    auto* g = game->AddComponent<Brannoc::Game>();
    game->AddComponent<Brannoc::PanController>();
    auto menus = std::make_unique<engine::GameObject>("Menus");
    g->menuHome.Reset(AddMenu<Brannoc::MenuHome>(*menus, "MenuHome"));
    g->menuGame.Reset(AddMenu<Brannoc::MenuGame>(*menus, "MenuGame"));
    g->menuLose.Reset(AddMenu<Brannoc::MenuLose>(*menus, "MenuLose"));
    g->menuWin.Reset(AddMenu<Brannoc::MenuWin>(*menus, "MenuWin"));
    roots.push_back(std::move(game));
    roots.push_back(std::move(menus));

    auto dm = std::make_unique<engine::GameObject>("DataManager");
    dm->AddComponent<Brannoc::DataManager>();
    roots.push_back(std::move(dm));

    auto rm = std::make_unique<engine::GameObject>("ResourcesManager");
    auto* r = rm->AddComponent<Brannoc::ResourcesManager>();
    for (const auto& m : order) {
      auto entry = std::make_unique<engine::GameObject>(m);
      auto* sc = entry->AddComponent<Brannoc::SubgameConfig>();
      sc->name = m;
      // For a mode "X" this gives "Maps/X/", with the closing slash included.
      sc->loadPath = "Maps/" + m + "/";
      // Entries keep the order of the argument, so a mode's index here is its index in the list
      // passed in.
      r->_gameOrder.emplace_back(sc);
      rm->AddChild(std::move(entry));
    }
    resources = r;
    roots.push_back(std::move(rm));

    auto cam = std::make_unique<engine::GameObject>("Cam");
    cam->AddComponent<Brannoc::Cam>();
    roots.push_back(std::move(cam));
    if (withPlayer) {
      auto player = std::make_unique<engine::GameObject>("Player");
      player->AddComponent<Brannoc::Player>();
      roots.push_back(std::move(player));
    }
    // Comes last, so menus, game order and child objects are in place before the world sees any of
    // them.
    world.AttachRoots(std::move(roots));
    gameComp = g;
  }

  template <class M>
  M* AddMenu(engine::GameObject& parent, const char* name) {
    auto o = std::make_unique<engine::GameObject>(name);
    // Switched off before the component is added, so each menu starts out on an inactive object.
    o->SetActive(false);
    auto* m = o->AddComponent<M>();
    parent.AddChild(std::move(o));
    return m;
  }

  // Needs BuildScene to have run, as gameComp is dereferenced unchecked; a missing map gives
  // "(none)".
  std::string MapName() const { return gameComp->map ? gameComp->map->gameObject()->name : std::string("(none)"); }

  engine::World world;
  // Both pointers are borrowed from objects handed to the world, and null until BuildScene.
  Brannoc::Game* gameComp = nullptr;
  Brannoc::ResourcesManager* resources = nullptr;
};

}  // namespace test
