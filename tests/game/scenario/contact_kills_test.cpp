// Every contact kill of the shipped notebook maps still reaches its target: each one is
// written in the notebook on a fresh level, and its target must die by the touch of the
// action's prop (alive when the action starts, dead once the prop has reached it), with nobody
// else dead or dying.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "bots/MenuPilot.h"
#include "engine/input/InputScript.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/ResourcesManager.h"
#include "game/notebook/ActiveAction.h"
#include "game/notebook/Book.h"
#include "game/notebook/CollisionAction.h"
#include "game/notebook/FollowTargetCollisionAction.h"
#include "game/notebook/VehicleAction.h"
#include "game/people/CharacterInteraction.h"

using namespace Brannoc;

namespace {

// The prop whose touch kills, or nullptr when the action kills without one.
engine::GameObject* ContactProp(BookAction* a) {
  if (auto* v = dynamic_cast<VehicleAction*>(a)) return v->_vehicle.get();
  if (auto* c = dynamic_cast<CollisionAction*>(a)) return c->useRagdoll ? c->objectCheckCollision.get() : nullptr;
  if (auto* f = dynamic_cast<FollowTargetCollisionAction*>(a)) return f->_follower.get();
  if (auto* s = dynamic_cast<ActiveAction*>(a))
    return s->useRagdoll && !s->useInstantKill ? s->objectToActivate.get() : nullptr;
  return nullptr;
}

struct Kill {
  int map = 0;
  std::string victim, action;
  std::string Name() const { return "map" + std::to_string(map) + " " + victim + " by " + action; }
};

class ContactKills : public ::testing::Test {
 protected:
  void Start(int map) {
    engine::Resources::SetContentDir(DEADLINE_CONTENT);
    ASSERT_TRUE(StartGame(*world));
    auto& order = BNBehaviour::RESOURCESMANAGER->_gameOrder;
    int turn = -1;
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] && order[i]->name == "notebook") {
        turn = static_cast<int>(i);
        maps = order[i]->numberMaps;
      }
    ASSERT_GE(turn, 0) << "no notebook mode in the game order";
    BNBehaviour::DATAMANAGER->SetInt(DataManager::LEVEL, turn + 1);
    BNBehaviour::DATAMANAGER->SetInt("notebook", map + 1);
    world->StepFrames(2);
    bots::MenuPilot menus;
    for (int i = 0; i < 600 && BNBehaviour::GAME->state() != Game::States::Playing; ++i) {
      menus.Tick(world->System<engine::InputScript>());
      world->StepFrames(1);
    }
    ASSERT_EQ(BNBehaviour::GAME->state(), Game::States::Playing);
    world->StepFrames(10);  // every person and action has started
  }
  std::vector<CharacterInteraction*> People() {
    std::vector<CharacterInteraction*> out;
    for (const auto& ref : BNBehaviour::GAME->map->Characters)
      if (ref) out.push_back(ref.get());
    return out;
  }
  // The contact kills of the loaded map, in the order of its people and their actions.
  std::vector<Kill> KillsHere(int map) {
    std::vector<Kill> out;
    for (CharacterInteraction* p : People())
      for (const auto& a : p->Actions())
        if (auto* b = dynamic_cast<BookAction*>(a.get()); b && ContactProp(b))
          out.push_back({map, p->Name(), b->actionName});
    return out;
  }
  void Fresh() { world = std::make_unique<engine::World>(); }

  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  int maps = 0;
};

TEST_F(ContactKills, EveryContactKillOfEveryNotebookMapTouchesAndKillsItsTarget) {
  // The contact kills the maps are built around; the run below also takes any other found.
  const std::set<std::string> expected = {"map0 Emma by Van",    "map1 Bob by Beam",          "map1 Lucy by Piano",
                                          "map3 Mia by Boulder", "map3 Leo by Monster truck", "map4 Lia by Piano"};
  Start(0);
  const int mapCount = maps;
  ASSERT_GE(mapCount, 5);
  std::vector<Kill> kills;
  for (int m = 0; m < mapCount; ++m) {
    Fresh();
    Start(m);
    for (const Kill& k : KillsHere(m)) kills.push_back(k);
  }
  std::set<std::string> found;
  for (const Kill& k : kills) found.insert(k.Name());
  for (const std::string& e : expected) EXPECT_TRUE(found.count(e)) << "no contact kill " << e << " in the content";

  for (const Kill& k : kills) {
    SCOPED_TRACE(k.Name());
    Fresh();
    Start(k.map);
    Book* book = world->FindObjectOfType<Book>();
    ASSERT_NE(book, nullptr);
    CharacterInteraction* victim = nullptr;
    BookAction* action = nullptr;
    for (CharacterInteraction* p : People())
      if (!victim && p->Name() == k.victim)
        for (const auto& a : p->Actions())
          if (auto* b = dynamic_cast<BookAction*>(a.get()); b && b->actionName == k.action && ContactProp(b)) {
            victim = p;
            action = b;
          }
    ASSERT_NE(action, nullptr);
    engine::Ref<engine::GameObject> prop(ContactProp(action));
    book->set_Interaction(victim);
    book->ShowActions();
    book->WriteAction(action);
    world->StepFrames(1);
    EXPECT_TRUE(victim->IsDying());
    EXPECT_FALSE(victim->IsDead()) << "dead before the prop could reach it";
    float nearest = 1e9f;
    bool dead = world->StepUntil(
        [&] {
          if (prop && prop->activeInHierarchy())
            nearest = std::min(nearest, (prop->transform()->position() - victim->transform()->position()).Length());
          return victim->IsDead();
        },
        12);
    ASSERT_TRUE(dead) << "the target never died; the prop came within " << nearest << " units";
    EXPECT_LT(nearest, 3.5f) << "the target died with the prop " << nearest << " units away";
    world->StepFrames(60);
    for (CharacterInteraction* p : People()) {
      if (p != victim) {
        EXPECT_FALSE(p->IsDead() || p->IsDying()) << p->Name() << " died too";
      }
    }
  }
  EXPECT_GE(kills.size(), expected.size());
}

}  // namespace
