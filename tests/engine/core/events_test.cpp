/*
 * Checks that Raise calls listeners in the order added, over the list as it stood when the raise
 * began, and skips those whose owner is dead.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

using namespace engine;

TEST(Events, ListenersRunInOrderOnASnapshot) {
  Event<int> e;
  std::vector<std::string> log;
  // Filled in after the first listener is added; capture by reference lets that listener see the
  // final id.
  ListenerId second = 0;
  e.Add([&](int v) {
    log.push_back("a" + std::to_string(v));
    e.Remove(second);                                                  // removal applies next time
    e.Add([&](int w) { log.push_back("late" + std::to_string(w)); });  // so does addition
  });
  second = e.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
  e.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
  log.clear();
  // b is gone and one late listener was added; the one added now waits again.
  e.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "late2"}));
}

TEST(Events, ListenerWhoseOwnerWasDestroyedIsSkipped) {
  World world;
  GameObject* g = world.CreateGameObject("owner");
  auto* owner = g->AddComponent<test::Recorder>();
  Event<> e;
  int calls = 0;
  e.Add([&] { ++calls; }, owner);
  e.Raise();
  world.Destroy(g);
  world.StepFrames(1);
  e.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.Count(), 0);
  Event<> none;
  none.Raise();  // no listener: nothing happens
  EXPECT_FALSE(none.HasListeners());
}
