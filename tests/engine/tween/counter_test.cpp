/*
 * Steps a world by hand and records what a counter tween reports, checking which integers arrive,
 * in what order and how many, and whether the tween completes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;

TEST(Counter, VisitsEveryIntermediateIntegerInOrder) {
  struct Case {
    int from, to;
    float duration;
    Ease ease;
  };
  const Case cases[] = {
      {0, 100, 0.5f, Ease::Linear},                            // more integers than frames
      {12, 15, 0.5f, Ease::Linear},                            // fewer integers than frames
      {10, 7, 1, Ease::OutQuad},                               // counting down
      {5, 5, 0.3f, Ease::Linear},   {3, 40, 0, Ease::Linear},  // zero duration still passes through each value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    World world;
    GameObject* owner = world.CreateGameObject("counter");
    std::vector<int> seen;
    bool completed = false;
    Tweens::Counter(owner, c.from, c.to, c.duration, [&](int v) { seen.push_back(v); }).SetEase(c.ease).OnComplete([&] {
      completed = true;
    });
    world.StepSeconds(c.duration + 0.1);
    std::vector<int> expected;
    int step = c.to >= c.from ? 1 : -1;
    // The end check follows the push, so equal ends still give one value: 5 to 5 expects {5}, and
    // 10 to 7 expects 10, 9, 8, 7.
    for (int v = c.from;; v += step) {
      expected.push_back(v);
      if (v == c.to) break;
    }
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(completed);
  }
}

TEST(Counter, RelativeCountsOnFromTheStart) {
  World world;
  GameObject* owner = world.CreateGameObject("counter");
  int last = 0, reports = 0;
  Tweens::Counter(owner, 20, 3, 0.5f, [&](int v) {
    last = v;
    ++reports;
  }).SetRelative();
  world.StepSeconds(0.6);
  EXPECT_EQ(last, 23);
  // Relative makes 3 an offset, and the start is reported too: 20, 21, 22, 23 are four reports.
  EXPECT_EQ(reports, 4);
}
