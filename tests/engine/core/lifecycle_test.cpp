/*
 * Pins down when the hooks of a component run, mostly by reading the shared journal after each
 * action. Attaching an active tree runs create and enable before the call returns, and start waits
 * for the next stepped frame; disabling a component or deactivating its object holds some hooks
 * back. Objects built with make_unique stay outside the world until Attach, so a test can set them
 * up before any hook runs, while CreateGameObject puts them in at once and AddComponent then runs
 * the creation hooks straight away.
 */
#include <gtest/gtest.h>

#include "engine/assets/Reflection.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using test::Journal;
using test::Recorder;

namespace {

// The journal is shared by all tests, so it is cleared before each; gtest builds a new fixture,
// and so a new World, per test.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  World world;
};

// A component that creates another one from inside its update.
class Spawner : public Component {
 public:
  Recorder* spawned = nullptr;
  int64_t spawnFrame = -1;

 protected:
  void OnUpdate() override {
    // Spawns once only, so later frames leave spawnFrame at its first value.
    if (!spawned) {
      spawned = gameObject()->AddComponent<Recorder>("late");
      spawnFrame = Time::frameCount();
    }
  }
};

// Priority is registered per type, so each priority under test needs a type of its own.
struct Early : Recorder {
  Early() : Recorder("early") {}
};
struct Late : Recorder {
  Late() : Recorder("late") {}
};

}  // namespace

TEST_F(Lifecycle, CreationRunsInsideAttachParentsFirstThenStartsOnNextFrame) {
  auto root = std::make_unique<GameObject>("root");
  root->AddComponent<Recorder>("a");
  auto child = std::make_unique<GameObject>("child");
  child->AddComponent<Recorder>("b");
  root->AddChild(std::move(child));
  root->AddComponent<Recorder>("c");
  world.Attach(std::move(root));
  // c was added after the child but still precedes b: an object's own components come before those
  // of its children.
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"a.create", "a.enable", "c.create", "c.enable", "b.create", "b.enable"}));
  Journal().clear();
  world.StepFrames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.start", "c.start", "b.start"}));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
  auto g = std::make_unique<GameObject>("g");
  auto* r = g->AddComponent<Recorder>("d");
  r->set_enabled(false);
  world.Attach(std::move(g));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"d.create"}));
  world.StepFrames(3);
  EXPECT_EQ(r->updates, 0);
  EXPECT_FALSE(r->IsStarted());
  r->set_enabled(true);
  // Start comes only now that the component is enabled; the three frames spent disabled left no
  // entry.
  world.StepFrames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"d.create", "d.enable", "d.start"}));
  EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, InactiveObjectIsCreatedOnFirstActivation) {
  auto g = std::make_unique<GameObject>("g");
  g->SetActive(false);
  auto* r = g->AddComponent<Recorder>("i");
  GameObject* raw = world.Attach(std::move(g));
  world.StepFrames(2);
  // An inactive object does not even get create, unlike the disabled component above.
  EXPECT_TRUE(Journal().empty());
  raw->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"i.create", "i.enable"}));
  world.StepFrames(1);
  EXPECT_TRUE(r->IsStarted());
  // Toggling after the start adds disable and enable only; create and start are not repeated.
  raw->SetActive(false);
  raw->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"i.create", "i.enable", "i.start", "i.disable", "i.enable"}));
}

TEST_F(Lifecycle, ComponentCreatedDuringAFrameStartsOnALaterFrame) {
  GameObject* g = world.CreateGameObject("g");
  auto* s = g->AddComponent<Spawner>();
  world.StepFrames(1);  // frame 1: the spawner starts, then spawns during its update
  ASSERT_NE(s->spawned, nullptr);
  EXPECT_EQ(s->spawnFrame, 1);
  EXPECT_FALSE(s->spawned->IsStarted());
  EXPECT_EQ(s->spawned->updates, 0);
  world.StepFrames(1);
  EXPECT_TRUE(s->spawned->IsStarted());
  EXPECT_EQ(s->spawned->updates, 1);
}

TEST_F(Lifecycle, PriorityOrdersCreationWithinOneBatch) {
  auto& reg = TypeRegistry::Instance();
  reg.Component<Early>("TestEarly").Priority(-10);
  reg.Component<Late>("TestLate").Priority(10);
  auto root = std::make_unique<GameObject>("root");
  root->AddComponent<Late>();
  auto child = std::make_unique<GameObject>("child");
  child->AddComponent<Early>();
  child->AddComponent<Recorder>("plain");
  root->AddChild(std::move(child));
  // Tree order would give late, early, plain; priorities -10 and 10 sort across both objects, with
  // the plain Recorder between them.
  world.Attach(std::move(root));
  std::vector<std::string> creates;
  for (auto& e : Journal())
    if (e.find(".create") != std::string::npos) creates.push_back(e);
  EXPECT_EQ(creates, (std::vector<std::string>{"early.create", "plain.create", "late.create"}));
}

TEST_F(Lifecycle, QuitRunsEveryQuitHookBeforeAnyDestruction) {
  world.CreateGameObject("a")->AddComponent<Recorder>("a");
  world.CreateGameObject("b")->AddComponent<Recorder>("b");
  Journal().clear();
  world.Quit();
  // Two recorders with quit, disable and destroy each make 6 entries.
  ASSERT_EQ(Journal().size(), 6u);
  EXPECT_EQ(Journal()[0], "a.quit");
  EXPECT_EQ(Journal()[1], "b.quit");
  for (size_t i = 2; i < 6; ++i) EXPECT_EQ(Journal()[i].find(".quit"), std::string::npos) << Journal()[i];
}

TEST_F(Lifecycle, SearchesFollowHierarchyAndActiveRules) {
  GameObject* root = world.CreateGameObject("root");
  GameObject* a = world.CreateGameObject("a", root);
  GameObject* b = world.CreateGameObject("b", root);
  auto* ra = a->AddComponent<Recorder>("ra");
  auto* rb = b->AddComponent<Recorder>("rb");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra);
  // With a inactive, the default search passes over ra, while the true argument still finds it
  // first.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), rb);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(true), ra);
  GameObject* deep = world.CreateGameObject("deep", b);
  EXPECT_EQ(deep->GetComponentInParent<Recorder>(), rb);
  // The path starts at a child, without root's own name.
  EXPECT_EQ(root->Find("b/deep"), deep);
  EXPECT_EQ(world.RootObjects().size(), 1u);
}
