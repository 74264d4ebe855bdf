/*
 * Checks the timing and lifetime of delayed calls, repeating calls and coroutine tasks. StartTask
 * runs a coroutine up to its first wait inside the call; the rest resumes in a scheduler pass of a
 * later frame, which comes after that frame's updates. Tasks and Invoke callbacks are dropped when
 * their object dies or is deactivated, but survive disabling the component. Repeating calls, found
 * by registered method name, survive deactivation too and end on cancel or destroy. Work scheduled
 * while a pass runs waits for a later one, so tests can name exact frame numbers.
 */
#include <gtest/gtest.h>

#include "engine/assets/Reflection.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using test::Recorder;

namespace {

class Ticker : public Component {
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
};

Task TwoSteps(std::vector<int64_t>* frames) {
  frames->push_back(Time::frameCount());
  co_await NextFrame();
  frames->push_back(Time::frameCount());
  co_await Wait(0.5f);
  frames->push_back(Time::frameCount());
}

struct DropCase {
  const char* name;
  int action;  // 0 destroy, 1 deactivate, 2 disable
  bool expectRun;
};

}  // namespace

TEST(Tasks, WaitOfZeroRunsOnALaterFrameNeverInsideTheCall) {
  World world;
  GameObject* g = world.CreateGameObject("g");
  auto* r = g->AddComponent<Recorder>();
  // Brings the count to frame 1, so the zero wait set up next must run in frame 2.
  world.StepFrames(1);
  int64_t ranAt = -1;
  r->Invoke(0, [&] { ranAt = Time::frameCount(); });
  EXPECT_EQ(ranAt, -1);
  world.StepFrames(1);
  EXPECT_EQ(ranAt, 2);
}

TEST(Tasks, DroppedOnDestroyOrDeactivateKeptOnDisable) {
  const DropCase cases[] = {{"destroy", 0, false}, {"deactivate", 1, false}, {"disable", 2, true}};
  for (const auto& c : cases) {
    World world;
    GameObject* g = world.CreateGameObject("g");
    auto* r = g->AddComponent<Recorder>();
    bool ran = false;
    r->Invoke(0.2f, [&] { ran = true; });
    if (c.action == 0) world.Destroy(g);
    if (c.action == 1) g->SetActive(false);
    if (c.action == 2) r->set_enabled(false);
    // Well past the 0.2 s delay, so a callback that has not run by now was dropped.
    world.StepSeconds(0.5);
    if (c.action == 1) {
      g->SetActive(true);  // not resumed on reactivation
      world.StepSeconds(0.5);
    }
    EXPECT_EQ(ran, c.expectRun) << c.name;
  }
}

TEST(Tasks, TimeScaleZeroHoldsGameTimeWaitsButNotRealTime) {
  World world;
  GameObject* g = world.CreateGameObject("g");
  auto* r = g->AddComponent<Recorder>();
  bool scaled = false, real = false;
  r->Invoke(0.5f, [&] { scaled = true; });
  // The last argument puts this wait on real time, which a time scale of 0 does not hold.
  r->Invoke(
      0.5f, [&] { real = true; }, true);
  world.set_timeScale(0);
  world.StepSeconds(1.0);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  world.set_timeScale(1);
  // None of the 0.5 s wait passed at scale 0, so all of it has to elapse here; 0.52 leaves a
  // little to spare.
  world.StepSeconds(0.52);
  EXPECT_TRUE(scaled);
}

TEST(Tasks, CoroutineStepsResumeOnTheirFrames) {
  World world;  // 60 frames a second
  GameObject* g = world.CreateGameObject("g");
  auto* r = g->AddComponent<Recorder>();
  world.StepFrames(1);
  std::vector<int64_t> frames;
  r->StartTask(TwoSteps(&frames));
  ASSERT_EQ(frames.size(), 1u);  // first step ran inside the call
  world.StepFrames(1);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], 2);
  // The 0.5 s wait began in frame 2 and spans 30 frames, so after 29 of them (frame 31) it still
  // holds, and the next one, frame 32, resumes it.
  world.StepFrames(29);
  EXPECT_EQ(frames.size(), 2u);
  world.StepFrames(1);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[2], 32);
}

TEST(Tasks, IndependentCallsOnOneComponent) {
  World world;
  auto* r = world.CreateGameObject("g")->AddComponent<Recorder>();
  std::vector<int> order;
  // Each call keeps its own due time, so they run by delay and not in the order added.
  r->Invoke(0.3f, [&] { order.push_back(3); });
  r->Invoke(0.1f, [&] { order.push_back(1); });
  r->Invoke(0.2f, [&] { order.push_back(2); });
  world.StepSeconds(0.5);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Tasks, RepeatingInvocationByNameKeepsRunningWhileInactive) {
  // InvokeRepeating looks methods up by name, so Tick must be registered first.
  TypeRegistry::Instance().Component<Ticker>("TestTicker").Method("Tick", &Ticker::Tick);
  World world;
  GameObject* g = world.CreateGameObject("g");
  auto* t = g->AddComponent<Ticker>();
  t->InvokeRepeating("Tick", 0, 0.5f);
  EXPECT_EQ(t->ticks, 0);  // never inside the call
  world.StepFrames(1);
  EXPECT_EQ(t->ticks, 1);
  g->SetActive(false);
  world.StepSeconds(1.0);
  // One call in the first frame plus two in the 1.0 s at a 0.5 s period, made although the object
  // is inactive.
  EXPECT_EQ(t->ticks, 3);
  t->CancelInvoke("Tick");
  world.StepSeconds(1.0);
  EXPECT_EQ(t->ticks, 3);
  t->InvokeRepeating("Missing", 0, 1);
  EXPECT_TRUE(Log::Contains("has no method 'Missing'"));
}

namespace {

// Runs one step, then does `act` to its own object from inside the task, then tries to go on.
Task ActsOnItsOwnObject(Component* self, int action, int* steps) {
  co_await NextFrame();
  ++*steps;
  if (action == 0)
    Destroy(self->gameObject());
  else
    self->gameObject()->SetActive(false);
  // The object is dead or inactive when this wait begins, so the second increment is not reached
  // and steps stays 1.
  co_await NextFrame();
  ++*steps;
}

Task RecordTwice(std::vector<int64_t>* frames) {
  frames->push_back(Time::frameCount());
  co_await Wait(0);
  frames->push_back(Time::frameCount());
}

Task StartsAnother(Component* self, std::vector<int64_t>* frames) {
  co_await NextFrame();
  // Called from within a scheduler pass: the new task's first part runs right here, but its second
  // must not run in the same pass.
  self->StartTask(RecordTwice(frames));
}

class Chain : public Component {
 public:
  int calls = 0;
  void Link() {
    ++calls;
    // Only the first call schedules again, and a period of 0 gives a single call, so calls ends at
    // 2.
    if (calls == 1) InvokeRepeating("Link", 0, 0);  // scheduled during the pass: a later pass
  }
};

}  // namespace

TEST(Tasks, ATaskThatEndsItsOwnObjectIsNeverResumedAgain) {
  const char* names[] = {"destroy", "deactivate"};
  for (int action = 0; action < 2; ++action) {
    World world;
    GameObject* g = world.CreateGameObject("g");
    auto* r = g->AddComponent<Recorder>();
    int steps = 0;
    r->StartTask(ActsOnItsOwnObject(r, action, &steps));
    EXPECT_EQ(world.PendingTaskCount(r), 1) << names[action];
    world.StepFrames(3);
    EXPECT_EQ(steps, 1) << names[action];
    // Only in this case is r still usable; after the destroy its memory may already be reclaimed.
    if (action == 1) {
      EXPECT_EQ(world.PendingTaskCount(r), 0) << names[action];
      g->SetActive(true);
      world.StepFrames(3);
      EXPECT_EQ(steps, 1) << names[action];
    }
  }
}

TEST(Tasks, ATaskStartedByARunningTaskResumesOnALaterFrame) {
  World world;
  auto* r = world.CreateGameObject("g")->AddComponent<Recorder>();
  std::vector<int64_t> frames;
  r->StartTask(StartsAnother(r, &frames));
  world.StepFrames(1);
  ASSERT_EQ(frames.size(), 1u);  // its first step ran inside the starting call, in frame 1
  EXPECT_EQ(frames[0], 1);
  world.StepFrames(1);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], 2);
}

TEST(Tasks, StartingOnAnInactiveObjectDropsTheTask) {
  World world;
  GameObject* g = world.CreateGameObject("g");
  auto* r = g->AddComponent<Recorder>();
  g->SetActive(false);
  std::vector<int64_t> frames;
  // The first part runs despite the inactive object; the remainder is dropped, and reactivating
  // the object does not bring it back.
  r->StartTask(RecordTwice(&frames));
  EXPECT_EQ(world.PendingTaskCount(r), 0);
  EXPECT_TRUE(Log::Contains("the task is dropped"));
  g->SetActive(true);
  world.StepFrames(2);
  EXPECT_EQ(frames.size(), 1u);  // only the part that ran inside the call
}

TEST(Tasks, PendingTasksAreFreedWithTheWorld) {
  // The coroutine frame owns the callback and its capture: leaving the world unstepped must
  // free it without calling it.
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  bool ran = false;
  {
    World world;
    auto* r = world.CreateGameObject("g")->AddComponent<Recorder>();
    // The move leaves the callback as sole owner, so watch expires exactly when the callback is
    // freed; the 5 s delay never elapses.
    r->Invoke(5, [keep = std::move(alive), &ran] { ran = keep != nullptr; });
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(ran);
}

TEST(Repeating, OncePerPeriodStopsOnDestroyAndRunsOnceWithoutAPeriod) {
  TypeRegistry::Instance().Component<Ticker>("TestTicker").Method("Tick", &Ticker::Tick);
  World world;  // 60 frames a second
  GameObject* g = world.CreateGameObject("g");
  auto* every = g->AddComponent<Ticker>();
  auto* once = world.CreateGameObject("h")->AddComponent<Ticker>();
  every->InvokeRepeating("Tick", 0.5f, 0.25f);
  // A period of 0 means one call, here at 0.1 s, after which nothing is pending.
  once->InvokeRepeating("Tick", 0.1f, 0);
  world.StepSeconds(0.45);
  EXPECT_EQ(every->ticks, 0);  // not before `first`
  EXPECT_TRUE(every->IsInvoking("Tick"));
  world.StepSeconds(0.55);  // t = 1.0: calls at 0.5, 0.75, 1.0
  EXPECT_EQ(every->ticks, 3);
  EXPECT_EQ(once->ticks, 1);
  EXPECT_FALSE(once->IsInvoking("Tick"));
  every->set_enabled(false);  // disabling keeps it
  // Reaches t = 1.25, the time of the fourth call.
  world.StepSeconds(0.25);
  EXPECT_EQ(every->ticks, 4);
  Ref<Ticker> ref(every);
  world.Destroy(g);
  world.StepSeconds(1.0);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(world.IsInvoking(every, "Tick"));
}

TEST(Repeating, AnInvocationScheduledDuringACallWaitsForTheNextPass) {
  TypeRegistry::Instance().Component<Chain>("TestChain").Method("Link", &Chain::Link);
  World world;
  auto* c = world.CreateGameObject("g")->AddComponent<Chain>();
  c->InvokeRepeating("Link", 0, 0);
  world.StepFrames(1);
  EXPECT_EQ(c->calls, 1);
  world.StepFrames(1);
  EXPECT_EQ(c->calls, 2);
  world.StepFrames(2);
  EXPECT_EQ(c->calls, 2);
}

TEST(Destroy, DelayedDestroyOfAnObjectThatDiedFirstIsDropped) {
  World world;
  GameObject* g = world.CreateGameObject("g");
  g->AddComponent<Recorder>("late");
  GameObject* other = world.CreateGameObject("other");
  Ref<GameObject> otherRef(other);
  test::Journal().clear();
  world.Destroy(g, 0.5f);
  world.Destroy(other, 0.5f);
  world.Destroy(g);  // dies first: its delayed destroy must not touch it again
  world.StepSeconds(0.2);
  world.Destroy(other, 0.0f);  // no delay: at once, and the pending one is dropped
  EXPECT_FALSE(otherRef);
  world.StepSeconds(1.0);
  // One pair only: g's hooks ran once, and other has no Recorder to write entries.
  EXPECT_EQ(test::Journal(), (std::vector<std::string>{"late.disable", "late.destroy"}));
}

namespace {

// Schedules from OnUpdate, i.e. earlier in the same frame as the scheduler's pass.
class UpdateScheduler : public Component {
 public:
  // -1 means not yet; scheduledAt also serves as the guard that makes OnUpdate schedule just once.
  int64_t scheduledAt = -1, resumedAt = -1, tickedAt = -1;
  void Tick() {
    // Keeps the first tick's frame, since the call repeats each second.
    if (tickedAt < 0) tickedAt = Time::frameCount();
  }

 protected:
  void OnUpdate() override {
    if (scheduledAt >= 0) return;
    scheduledAt = Time::frameCount();
    StartTask(Resume(this));
    InvokeRepeating("Tick", 0, 1);
  }

 private:
  static Task Resume(UpdateScheduler* self) {
    co_await NextFrame();
    self->resumedAt = Time::frameCount();
  }
};

}  // namespace

TEST(Tasks, WorkScheduledInUpdateWaitsForTheNextFramesPass) {
  TypeRegistry::Instance().Component<UpdateScheduler>("TestUpdateScheduler").Method("Tick", &UpdateScheduler::Tick);
  World world;
  auto* u = world.CreateGameObject("g")->AddComponent<UpdateScheduler>();
  // Work scheduled in the update of frame n must skip n's own pass and run in n + 1; three frames
  // leave room for that.
  world.StepFrames(3);
  ASSERT_GE(u->scheduledAt, 1);
  EXPECT_EQ(u->resumedAt, u->scheduledAt + 1);
  EXPECT_EQ(u->tickedAt, u->scheduledAt + 1);
}
