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
  r->Invoke(0.5f, [&] { real = true; }, true);
  world.set_timeScale(0);
  world.StepSeconds(1.0);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  world.set_timeScale(1);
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
  r->Invoke(0.3f, [&] { order.push_back(3); });
  r->Invoke(0.1f, [&] { order.push_back(1); });
  r->Invoke(0.2f, [&] { order.push_back(2); });
  world.StepSeconds(0.5);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Tasks, RepeatingInvocationByNameKeepsRunningWhileInactive) {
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
  EXPECT_EQ(t->ticks, 3);
  t->CancelInvoke("Tick");
  world.StepSeconds(1.0);
  EXPECT_EQ(t->ticks, 3);
  t->InvokeRepeating("Missing", 0, 1);
  EXPECT_TRUE(Log::Contains("has no method 'Missing'"));
}
