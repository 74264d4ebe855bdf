/*
 * Checks how creating a behaviour in the world fills the shared slots of BNBehaviour (GAME,
 * DATAMANAGER, RESOURCESMANAGER, PLAYER, CAM) by scanning the root objects. Roots are built
 * outside the world and then attached, so a test decides what the first scan meets. The scan
 * totals are static and keep running, which is why tests compare them with a value read
 * beforehand. The later tests cover the lifetime rules around those behaviours: duplicate
 * singletons, the cleanup hook and delayed callbacks.
 */
#include "game/frame/BNSingleton.h"
#include "tests/game/frame/GameFixture.h"

using namespace Brannoc;
using engine::GameObject;

namespace {

// Adds nothing to its base, so creating one runs just the base's own slot lookup.
class Probe : public BNBehaviour {};

class Single : public BNSingleton<Single> {};

class Cleanup : public BNBehaviour {
 public:
  // Static, so the count outlives the destroyed component; a test has to zero it before use.
  static inline int calls = 0;

 protected:
  void OnDestroyNotQuitting() override { ++calls; }
};

// The caller owns the object until it is moved into the world or under a parent. Moving the
// pointer leaves the object at its address, so component pointers taken earlier can still be
// compared afterwards.
std::unique_ptr<GameObject> Holder(const std::string& name) { return std::make_unique<GameObject>(name); }

}  // namespace

using Registry = test::GameFixture;

TEST_F(Registry, OneRootHoldingAllFiveStopsTheScanAndLaterCreationsSkipIt) {
  auto root = Holder("all");
  auto* g = root->AddComponent<Game>();
  auto* dm = root->AddComponent<DataManager>();
  auto* rm = root->AddComponent<ResourcesManager>();
  auto* player = root->AddComponent<Player>();
  auto* cam = root->AddComponent<Cam>();
  // later roots hold a second of each: none of them may be taken, and none searched
  std::vector<std::unique_ptr<GameObject>> roots;
  roots.push_back(std::move(root));
  for (const char* name : {"other", "third"}) {
    auto other = Holder(name);
    other->AddComponent<Game>();
    other->AddComponent<DataManager>();
    other->AddComponent<ResourcesManager>();
    other->AddComponent<Player>();
    other->AddComponent<Cam>();
    roots.push_back(std::move(other));
  }
  // Read after the roots are built, so the differences below come from attaching them.
  int scans = BNBehaviour::scanCount, searched = BNBehaviour::scannedRootCount;
  world.AttachRoots(std::move(roots));
  EXPECT_EQ(BNBehaviour::scanCount, scans + 1);  // the first creation filled everything
  EXPECT_EQ(BNBehaviour::scannedRootCount, searched + 1) << "the scan went on past the root holding all five";
  EXPECT_EQ(BNBehaviour::GAME.get(), g);
  EXPECT_EQ(BNBehaviour::DATAMANAGER.get(), dm);
  EXPECT_EQ(BNBehaviour::RESOURCESMANAGER.get(), rm);
  EXPECT_EQ(BNBehaviour::PLAYER.get(), player);
  EXPECT_EQ(BNBehaviour::CAM.get(), cam);
  // With all five slots filled, a new behaviour has nothing to look for and both totals stay put.
  world.CreateGameObject("late")->AddComponent<Probe>();
  EXPECT_EQ(BNBehaviour::scanCount, scans + 1);
  EXPECT_EQ(BNBehaviour::scannedRootCount, searched + 1);
}

// Root a gives the game and data manager, b the resources manager, c the camera and, through its
// inactive child, the player.
TEST_F(Registry, SpreadOverSeveralRootsEachRootFillsOnlyEmptySlots) {
  std::vector<std::unique_ptr<GameObject>> roots;
  auto a = Holder("a");
  auto* gameA = a->AddComponent<Game>();
  auto* dmA = a->AddComponent<DataManager>();
  auto b = Holder("b");
  b->AddComponent<DataManager>();  // must not replace a's
  auto* rm = b->AddComponent<ResourcesManager>();
  auto c = Holder("c");
  auto child = Holder("deep");
  child->SetActive(false);  // inactive objects count
  auto* player = child->AddComponent<Player>();
  c->AddChild(std::move(child));
  auto* cam = c->AddComponent<Cam>();
  roots.push_back(std::move(a));
  roots.push_back(std::move(b));
  roots.push_back(std::move(c));
  world.AttachRoots(std::move(roots));
  EXPECT_EQ(BNBehaviour::GAME.get(), gameA);
  EXPECT_EQ(BNBehaviour::DATAMANAGER.get(), dmA);
  EXPECT_EQ(BNBehaviour::RESOURCESMANAGER.get(), rm);
  EXPECT_EQ(BNBehaviour::PLAYER.get(), player);
  EXPECT_EQ(BNBehaviour::CAM.get(), cam);
}

TEST_F(Registry, WithoutAPlayerEveryCreationScansAndFoundSlotsKeepTheirFirstValue) {
  BuildScene({"A"}, /*withPlayer=*/false);
  auto* firstDm = BNBehaviour::DATAMANAGER.get();
  EXPECT_FALSE(BNBehaviour::PLAYER);
  int before = BNBehaviour::scanCount;
  // The player slot is still empty, so each of the two creations scans again.
  world.CreateGameObject("x")->AddComponent<Probe>();
  world.CreateGameObject("y")->AddComponent<Probe>();
  EXPECT_EQ(BNBehaviour::scanCount, before + 2);
  // a level brings a player and a second data manager
  auto level = Holder("level");
  auto* p = level->AddComponent<Player>();
  level->AddComponent<DataManager>();
  world.Attach(std::move(level));
  EXPECT_EQ(BNBehaviour::PLAYER.get(), p);
  EXPECT_EQ(BNBehaviour::DATAMANAGER.get(), firstDm);
  // a destroyed slot counts as empty and is filled again by the next creation
  world.Destroy(p->gameObject());
  auto again = Holder("again");
  auto* p2 = again->AddComponent<Player>();
  world.Attach(std::move(again));
  EXPECT_EQ(BNBehaviour::PLAYER.get(), p2);
}

TEST_F(Registry, SingletonDuplicateDestroysItsOwnObjectUntilReset) {
  GameObject* first = world.CreateGameObject("first");
  auto* s1 = first->AddComponent<Single>();
  EXPECT_EQ(Single::Instance(), s1);
  GameObject* second = world.CreateGameObject("second");
  // Taken before the component is added: that call destroys the object, and the raw pointer could
  // not tell.
  engine::Ref<GameObject> secondRef(second);
  second->AddComponent<Single>();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(Single::Instance(), s1);
  // Forgets the instance without destroying it, so the third object takes over while the first
  // lives on.
  Single::ResetInstance();
  GameObject* third = world.CreateGameObject("third");
  auto* s3 = third->AddComponent<Single>();
  EXPECT_EQ(Single::Instance(), s3);
  EXPECT_TRUE(first->IsAlive());
}

TEST_F(Registry, DestroyNotQuittingRunsDuringPlayOnly) {
  Cleanup::calls = 0;
  GameObject* a = world.CreateGameObject("a");
  a->AddComponent<Cleanup>();
  world.Destroy(a);
  EXPECT_EQ(Cleanup::calls, 1);
  world.CreateGameObject("b")->AddComponent<Cleanup>();
  // Object b is still alive here; its destruction by quitting must not reach the hook.
  world.Quit();
  EXPECT_EQ(Cleanup::calls, 1);
}

TEST_F(Registry, InvokeCallbackRunsLaterAndDiesWithItsObject) {
  GameObject* g = world.CreateGameObject("g");
  auto* p = g->AddComponent<Probe>();
  int ran = 0;
  // A delay of 0 still waits for the next frame, so nothing has run when the call returns.
  p->InvokeCallback(0, [&] { ++ran; });
  EXPECT_EQ(ran, 0);
  world.StepFrames(1);
  EXPECT_EQ(ran, 1);
  p->InvokeCallback(1, [&] { ++ran; });
  world.Destroy(g);
  // Steps well past the delay of 1, so a callback that survived its object would have raised the
  // count.
  world.StepSeconds(2);
  EXPECT_EQ(ran, 1);
}
