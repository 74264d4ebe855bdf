/*
 * Pins down which effects of a destroy are immediate and which wait. Hooks, dead references and
 * searches are checked straight after the destroy call; pending callbacks, reclaimed memory and
 * delayed destroys are checked after stepping the World by hand. Raw pointers may be read only
 * until the frame of the destroy has ended, whereas a Ref can still be tested later.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

using namespace engine;
using test::Journal;
using test::Recorder;

namespace {

// Counts the objects named `name` its creation hook can find in the scene.
class SceneProbe : public Component {
 public:
  static inline std::vector<int> seen;
  std::string lookFor = "old";

 protected:
  void OnCreate() override {
    int n = 0;
    // Counting only Transforms gives one hit per object, however many components it carries.
    for (GameObject* r : world()->RootObjects())
      for (auto* p : r->GetComponentsInChildren<Component>(true))
        if (p->gameObject()->name == lookFor && dynamic_cast<Transform*>(p)) ++n;
    seen.push_back(n);
  }
};

class Holder : public Component {
 public:
  Ref<Recorder> target;
};

class Destroyer : public Component {
 public:
  GameObject* victim = nullptr;
  bool stillSafe = false;

 protected:
  void OnUpdate() override {
    if (!victim) return;
    GameObject* v = victim;
    engine::Destroy(v);
    stillSafe = !engine::IsAlive(v) && v->name == "victim";  // memory still valid this frame
    // Cleared so the second frame's update returns early and never touches the reclaimed object.
    victim = nullptr;
  }
};

}  // namespace

TEST(Destroy, HooksRunChildrenFirstAndReferencesDieAtOnce) {
  Journal().clear();
  World world;
  GameObject* parent = world.CreateGameObject("parent");
  auto* rp = parent->AddComponent<Recorder>("p");
  GameObject* child = world.CreateGameObject("child", parent);
  auto* rc = child->AddComponent<Recorder>("c");
  Ref<Recorder> refP(rp), refC(rc);
  Ref<GameObject> refChild(child);
  // Drops the create and enable entries from the setup, leaving only the teardown to compare.
  Journal().clear();
  world.Destroy(parent);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.disable", "c.destroy", "p.disable", "p.destroy"}));
  EXPECT_FALSE(refP);
  EXPECT_FALSE(refC);
  EXPECT_FALSE(refChild);
  EXPECT_TRUE(world.RootObjects().empty());
  EXPECT_EQ(world.FindObjectOfType<Recorder>(true), nullptr);
  world.StepFrames(1);  // memory reclaimed; refs stay safe to test
  EXPECT_FALSE(refP);
}

TEST(Destroy, HandleOnTheStackStaysSafeUntilTheFrameEnds) {
  World world;
  GameObject* killer = world.CreateGameObject("killer");
  auto* d = killer->AddComponent<Destroyer>();
  d->victim = world.CreateGameObject("victim");
  world.StepFrames(2);
  EXPECT_TRUE(d->stillSafe);
}

TEST(Destroy, DestroyedObjectLeavesTasksAndUpdates) {
  World world;
  GameObject* g = world.CreateGameObject("g");
  auto* r = g->AddComponent<Recorder>("r");
  bool ran = false;
  // Due in 0.1 s, so it is still pending after the single frame stepped before the destroy.
  r->Invoke(0.1f, [&] { ran = true; });
  world.StepFrames(1);
  // Copied now, as r must not be read once later frames have reclaimed it.
  int updates = r->updates;
  world.Destroy(g);
  world.StepSeconds(0.5);
  EXPECT_FALSE(ran);
  EXPECT_EQ(updates, 1);
}

TEST(Destroy, ReplacingALevelLetsTheNewLevelSeeOnlyItself) {
  World world;
  SceneProbe::seen.clear();
  GameObject* game = world.CreateGameObject("Game");
  GameObject* old = world.CreateGameObject("old", game);
  world.CreateGameObject("old", old);
  // one call: destroy the old map, instantiate the new one
  world.Destroy(old);
  auto fresh = std::make_unique<GameObject>("new");
  fresh->AddComponent<SceneProbe>();
  // Attach runs OnCreate before it returns, so the probe counts with no frame stepped since the
  // destroy; reaching the nested "old" objects would give 1 or 2 instead of 0.
  world.Attach(std::move(fresh), game);
  ASSERT_EQ(SceneProbe::seen.size(), 1u);
  EXPECT_EQ(SceneProbe::seen[0], 0);
}

TEST(Destroy, InstantiatingUnderADeadParentCreatesNothing) {
  World world;
  GameObject* p = world.CreateGameObject("p");
  world.Destroy(p);
  Journal().clear();
  auto g = std::make_unique<GameObject>("orphan");
  g->AddComponent<Recorder>("o");
  EXPECT_EQ(world.Attach(std::move(g), p), nullptr);
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(Log::Contains("nothing is created"));
}

TEST(Destroy, RemovingOneComponentKeepsTheObject) {
  Journal().clear();
  World world;
  GameObject* g = world.CreateGameObject("g");
  auto* a = g->AddComponent<Recorder>("a");
  auto* b = g->AddComponent<Recorder>("b");
  Ref<Recorder> ra(a);
  world.Destroy(a);
  EXPECT_FALSE(ra);
  // a was added first, yet the search already skips it before any frame is stepped.
  EXPECT_EQ(g->GetComponent<Recorder>(), b);
  world.StepFrames(1);
  EXPECT_EQ(g->componentCount(), 2);  // transform + b
  EXPECT_TRUE(g->IsAlive());
}

TEST(Destroy, DelayedDestroyRunsInGameTime) {
  World world;
  GameObject* g = world.CreateGameObject("g");
  Ref<GameObject> r(g);
  world.Destroy(g, 1.0f);
  world.StepSeconds(0.9);
  EXPECT_TRUE(r);
  // 0.9 s of the 1.0 s delay has passed; a scale of 0 freezes the rest, and the later 0.2 s brings
  // it to 1.1 s.
  world.set_timeScale(0);
  world.StepSeconds(1.0);
  EXPECT_TRUE(r);
  world.set_timeScale(1);
  world.StepSeconds(0.2);
  EXPECT_FALSE(r);
}
