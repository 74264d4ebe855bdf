/*
 * Steps a world frame by frame and compares tweened values, handle state, callback counts and log
 * lines with what the tween system should give. A test builds a fresh Fixture, starts tweens
 * through FloatTo or the Tweens functions, steps the world and then reads the Holder or Transform
 * the tween writes to. The numbers rest on 60 frames per second, so 15 frames are 0.25 s, and on
 * FloatTo moving linearly. Values on the way are compared within kTolerance, while finished values
 * are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/tween/TweenSystem.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tweentest::FloatTo;
using tweentest::Holder;
using tweentest::kTolerance;

namespace {

// Members are initialised in declaration order, so world must stay first: go is created in it, and
// h is added to go.
struct Fixture {
  World world;
  GameObject* go = world.CreateGameObject("target");
  Holder* h = go->AddComponent<Holder>();
};

}  // namespace

TEST(Tween, LoopTypesGiveTheirValuesAtChosenTimes) {
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    // The three times lie a quarter into loops one, two and three. Restart gives 2.5 each time.
    // Yoyo plays loop two backwards, 10 - 2.5 = 7.5. Incremental adds 10 per finished loop, so
    // 12.5 and then 22.5. With two yoyo loops, 2.25 s is past the end and the value rests at 0.
    float at[3];  // values after 0.25 s, 1.25 s, 2.25 s
    float last;   // value once every loop is played
  };
  const Case cases[] = {
      {"restart", LoopType::Restart, 3, {2.5f, 2.5f, 2.5f}, 10},
      {"yoyo", LoopType::Yoyo, 3, {2.5f, 7.5f, 2.5f}, 10},
      {"yoyo even", LoopType::Yoyo, 2, {2.5f, 7.5f, 0}, 0},
      {"incremental", LoopType::Incremental, 3, {2.5f, 12.5f, 22.5f}, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    Tween t = FloatTo(f.h, 10, 1).SetLoops(c.loops, c.type);
    // Absolute frame numbers, while StepFrames takes a count, so the loop steps the differences:
    // 15, 60 and 60.
    const int frames[] = {15, 75, 135};
    int done = 0;
    for (int i = 0; i < 3; ++i) {
      f.world.StepFrames(frames[i] - done);
      done = frames[i];
      EXPECT_NEAR(f.h->value, c.at[i], kTolerance) << "frame " << frames[i];
    }
    // Goes on to frame 240, which is 4 s and past the longest case of 3 s. The value must then be
    // exact, because finishing has to write the end value and not a rounded interpolation.
    f.world.StepFrames(4 * 60 - done);
    EXPECT_EQ(f.h->value, c.last);
    EXPECT_TRUE(t.IsComplete());
  }
}

TEST(Tween, EndlessLoopsNeverComplete) {
  Fixture f;
  int completions = 0;
  // A loop count of -1 means endless. At 0.5 s a loop, the 20 s below play 40 loops, and none of
  // them may count as a completion.
  Tween t = FloatTo(f.h, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
  f.world.StepSeconds(20);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST(Tween, EndValueIsReachedExactlyAndCompletionRunsOnce) {
  Fixture f;
  f.h->value = 0.7f;  // 0.7 + (0.1 - 0.7) is not 0.1 in single precision
  int completions = 0;
  // Neither the start nor the end value, so a completion that did not run cannot pass the check on
  // it.
  float valueAtCompletion = -1;
  // The getter and setter are written out here to use a start value of 0.7. The elastic ease
  // overshoots its end on the way, so stopping at exactly 0.1 depends on the last update writing
  // the end value before the completion runs.
  Tween t = Tweens::To<float>(
                f.h, [&] { return f.h->value; }, [&](const float& v) { f.h->value = v; }, 0.1f, 0.5f)
                .SetEase(Ease::OutElastic)
                .OnComplete([&] {
                  ++completions;
                  valueAtCompletion = f.h->value;
                });
  // Four times the duration, which leaves room for a wrong second completion to show up in the
  // count.
  f.world.StepSeconds(2);
  EXPECT_EQ(f.h->value, 0.1f);
  EXPECT_EQ(valueAtCompletion, 0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, ZeroDurationCompletesOnItsFirstUpdateWithTheEndValue) {
  Fixture f;
  bool completed = false;
  // Endless loops of zero length would have no last loop to reach. The tween is expected to play a
  // single pass instead: one update writes 4, not a multiple of it, and completes.
  FloatTo(f.h, 4, 0).SetLoops(-1, LoopType::Incremental).OnComplete([&] { completed = true; });
  EXPECT_EQ(f.h->value, 0);  // nothing inside the call that created it
  f.world.StepFrames(1);
  EXPECT_EQ(f.h->value, 4);
  EXPECT_TRUE(completed);
}

TEST(Tween, StartValueIsTakenWhenTheDelayIsOver) {
  Fixture f;
  std::vector<float> updates;
  FloatTo(f.h, 10, 1).SetDelay(0.5f).OnUpdate([&] { updates.push_back(f.h->value); });
  f.world.StepFrames(15);  // 0.25 s: still waiting
  f.h->value = 6;          // gameplay moves the value during the delay
  f.world.StepFrames(15);  // 0.5 s: the tween starts from 6
  EXPECT_EQ(f.h->value, 6);
  f.world.StepFrames(30);  // half of the tween
  // Halfway from the start taken at frame 30: 6 + (10 - 6) * 0.5 = 8. Had the start been read at
  // creation, the value would be 5.
  EXPECT_NEAR(f.h->value, 8, kTolerance);
  ASSERT_FALSE(updates.empty());
  EXPECT_EQ(updates.front(), 6);  // no update ran during the delay
  // One update on frame 30, where the delay ends and 6 is written, plus one on each of the 30
  // frames after it.
  EXPECT_EQ(updates.size(), 31u);
}

TEST(Tween, BadDurationAndDelayAreLoggedAndTreatedAsZero) {
  const float bad[] = {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  for (float d : bad) {
    Fixture f;
    // The log outlives the pass, so without clearing it the messages for one bad number would
    // satisfy the checks for the next.
    Log::Clear();
    // The same bad number is used as duration and as delay, so both messages are expected. With
    // both taken as zero, one frame is enough to reach 3 and complete.
    Tween t = FloatTo(f.h, 3, d).SetDelay(d);
    EXPECT_TRUE(Log::Contains("duration")) << d;
    EXPECT_TRUE(Log::Contains("delay")) << d;
    f.world.StepFrames(1);
    EXPECT_EQ(f.h->value, 3) << d;
    EXPECT_TRUE(t.IsComplete());
  }
}

TEST(Tween, BadTargetsAndValuesGiveAnInertHandle) {
  Fixture f;
  Log::Clear();
  Tween none = Tweens::To<float>(
      nullptr, [] { return 0.0f; }, [](const float&) {}, 1, 1);
  Tween nan = FloatTo(f.h, std::numeric_limits<float>::quiet_NaN(), 1);
  // A zero vector has no direction to turn about, so this is refused like the missing target and
  // the NaN end value.
  Tween axis = Tweens::RotateAround(f.go->transform(), Vector3{}, 90, 1);
  GameObject* gone = f.world.CreateGameObject("gone");
  f.world.Destroy(gone);
  Tween dead = Tweens::Move(gone->transform(), {1, 0, 0}, 1);
  for (Tween* t : {&none, &nan, &axis, &dead}) {
    EXPECT_FALSE(t->IsActive());
    t->SetLoops(3).SetDelay(1).Kill(true);  // settings and kills on an inert handle are harmless
  }
  // One error for each of the four refused calls. The count is taken after the settings and kills
  // above, so those must not log this error again.
  EXPECT_EQ(Log::Count(LogLevel::Error, "nothing is tweened"), 4);
  f.world.StepSeconds(1);
  EXPECT_EQ(f.h->value, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, KillWithoutCompletingNeverRunsTheCompletion) {
  Fixture f;
  int completions = 0;
  Tween t = FloatTo(f.h, 10, 1).OnComplete([&] { ++completions; });
  f.world.StepFrames(30);
  t.Kill();
  // About 5, the value at half time. It is read right after the kill, and neither the later frames
  // nor the second kill may change it, hence the exact comparisons.
  float held = f.h->value;
  f.world.StepSeconds(2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(f.h->value, held);
  t.Kill(true);  // already killed: nothing
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(f.h->value, held);
}

TEST(Tween, KillWithCompletingJumpsToTheEndAndCompletesOnce) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    int frames;  // played before the kill
    float expected;
  };
  // A completing kill goes to the end of the last loop, if there is one. At frame 150 the third of
  // five incremental loops is playing, and the end is 5 * 10 = 50. An endless tween has no last
  // loop, so the one in progress counts: frame 90 is in loop two, which ends at 20.
  const Case cases[] = {
      {"not started yet", 1, LoopType::Restart, 0, 10},
      {"half way", 1, LoopType::Restart, 30, 10},
      {"incremental: the end of the last loop", 5, LoopType::Incremental, 150, 50},
      {"endless incremental: end of the loop in progress", -1, LoopType::Incremental, 90, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    int completions = 0;
    Tween t = FloatTo(f.h, 10, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    f.world.StepFrames(c.frames);
    t.Kill(true);
    EXPECT_EQ(f.h->value, c.expected);
    EXPECT_EQ(completions, 1);
    // The handle is finished by now, so neither another completing kill nor another second of
    // frames may complete it again.
    t.Kill(true);
    f.world.StepSeconds(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(f.h->value, c.expected);
  }
}

TEST(Tween, KillFromItsOwnCallbacks) {
  Fixture f;
  int completions = 0;
  Tween t;
  // The lambda captures t by reference, and t receives its handle only when the whole chain has
  // returned. That works because no update runs before the world is stepped.
  t = FloatTo(f.h, 10, 1)
          .OnUpdate([&] {
            if (f.h->value > 5) t.Kill(true);
          })
          .OnComplete([&] { ++completions; });
  // 36 frames, while the value passes 5 around frame 31 and the natural end would be frame 60. So
  // both the 10 and the completion must come from the kill inside the update.
  f.world.StepSeconds(0.6);
  EXPECT_EQ(f.h->value, 10);
  EXPECT_EQ(completions, 1);

  Fixture g;
  Tween u;
  // The kill comes in the first update, after that frame's value was written, so the value stays
  // at 10 / 60. The completion counter is shared with the first half and must remain at 1.
  u = FloatTo(g.h, 10, 1).OnUpdate([&] { u.Kill(); }).OnComplete([&] { ++completions; });
  g.world.StepSeconds(2);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(g.h->value, 10.0f / 60, kTolerance);
}

TEST(Tween, KillByTargetStopsEveryTweenOfThatTargetOnly) {
  Fixture f;
  Holder* other = f.go->AddComponent<Holder>();
  GameObject* second = f.world.CreateGameObject("second");
  int completions = 0;
  FloatTo(f.h, 10, 1).OnComplete([&] { ++completions; });
  FloatTo(f.h, 10, 1).OnComplete([&] { ++completions; });
  Tween onTransform = Tweens::Move(f.go->transform(), {5, 0, 0}, 1);
  Tween onOther = FloatTo(other, 10, 1);
  Tween elsewhere = Tweens::Move(second->transform(), {5, 0, 0}, 1);
  f.world.StepFrames(10);
  EXPECT_TRUE(Tweens::IsTweening(f.h));
  // Kill returns how many tweens it stopped. Here these are the two on f.h; the tweens on the
  // Transform and on the other Holder of the same object are separate targets.
  EXPECT_EQ(Tweens::Kill(f.h), 2);
  EXPECT_FALSE(Tweens::IsTweening(f.h));
  EXPECT_TRUE(onTransform.IsActive());
  EXPECT_TRUE(onOther.IsActive());
  // By game object: the tweens of all its components.
  EXPECT_EQ(Tweens::Kill(f.go), 2);
  EXPECT_FALSE(onTransform.IsActive());
  EXPECT_FALSE(onOther.IsActive());
  EXPECT_TRUE(elsewhere.IsActive());
  f.world.StepSeconds(2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(second->transform()->position(), Vector3(5, 0, 0));
}

TEST(Tween, TargetDestroyedMidTweenIsKilledSilently) {
  Fixture f;
  int completions = 0, updates = 0;
  Tween t =
      Tweens::Move(f.go->transform(), {10, 0, 0}, 1).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
  f.world.StepFrames(20);
  int before = updates;
  f.world.Destroy(f.go);
  // Checked before another step: destroying the target has to end the tween at once, not at its
  // next update.
  EXPECT_FALSE(t.IsActive());
  f.world.StepSeconds(2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(updates, before);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, KeepsRunningWhileItsTargetIsInactive) {
  Fixture f;
  bool completed = false;
  FloatTo(f.h, 10, 1).OnComplete([&] { completed = true; });
  f.go->SetActive(false);
  f.world.StepSeconds(1.1);
  EXPECT_TRUE(completed);
  EXPECT_EQ(f.h->value, 10);
}

TEST(Tween, TimeScaleZeroHoldsScaledTweensOnly) {
  Fixture f;
  Holder* real = f.go->AddComponent<Holder>();
  FloatTo(f.h, 10, 1);
  FloatTo(real, 10, 1).SetUpdate(true);
  f.world.StepFrames(15);
  // Both tweens stand at 2.5 here. During the 30 frames at scale zero the one with SetUpdate(true)
  // goes on in real time, reaching 45 of 60 frames, which is 7.5.
  f.world.set_timeScale(0);
  f.world.StepFrames(30);
  EXPECT_NEAR(f.h->value, 2.5f, kTolerance);
  EXPECT_NEAR(real->value, 7.5f, kTolerance);
  f.world.set_timeScale(2);
  // At scale 2 these 15 frames move the scaled tween by 30 frames' worth, from 2.5 to 7.5. The
  // unscaled one gets its last 15 frames and ends at 10.
  f.world.StepFrames(15);  // 0.5 s of game time
  EXPECT_NEAR(f.h->value, 7.5f, kTolerance);
  EXPECT_EQ(real->value, 10);
}

TEST(Tween, SeveralTweensOnOneTargetRunSideBySide) {
  Fixture f;
  Transform* t = f.go->transform();
  // MoveY and MoveX share one position, so each must write its own axis and leave the other alone.
  // The linear ease makes the halfway values simple: y is 1, and the scale is 1 + (3 - 1) / 2 = 2.
  Tweens::MoveY(t, 2, 1).SetEase(Ease::Linear);
  Tweens::Scale(t, 3, 1).SetEase(Ease::Linear);
  Tweens::MoveX(t, 4, 0.5f).SetEase(Ease::Linear);
  f.world.StepFrames(30);
  EXPECT_NEAR(t->position().y, 1, kTolerance);
  EXPECT_NEAR(t->position().x, 4, kTolerance);
  EXPECT_NEAR(t->localScale().z, 2, kTolerance);
  // MoveX ended at frame 30; x has to stay at 4 while MoveY goes on writing the same position.
  f.world.StepFrames(30);
  EXPECT_EQ(t->position(), Vector3(4, 2, 0));
  EXPECT_EQ(t->localScale(), Vector3(3, 3, 3));
}

TEST(Tween, RelativeAndFrom) {
  Fixture f;
  Transform* t = f.go->transform();
  t->set_position({1, 2, 3});
  // The vector is an offset here and not a destination: (1, 2, 3) + (1, 1, 1) gives (2, 3, 4).
  Tweens::Move(t, {1, 1, 1}, 0.5f).SetRelative();
  f.world.StepSeconds(0.6);
  EXPECT_EQ(t->position(), Vector3(2, 3, 4));

  f.h->value = 5;
  // From swaps the ends: the given 1 becomes the start and the current 5 the end.
  FloatTo(f.h, 1, 1).From();
  f.world.StepFrames(1);
  EXPECT_NEAR(f.h->value, 1 + 4.0f / 60, kTolerance);  // jumped to 1, heading back to 5
  f.world.StepSeconds(1);
  EXPECT_EQ(f.h->value, 5);
}

TEST(Tween, ACallbackThatThrowsKillsOnlyItsTween) {
  Fixture f;
  Holder* other = f.go->AddComponent<Holder>();
  Log::Clear();
  // The exception leaves the first update. The system has to catch it, log its text and kill this
  // tween without completing it, while the other tween still runs to its end.
  Tween bad = FloatTo(f.h, 10, 1).OnUpdate([] { throw std::runtime_error("boom"); });
  Tween good = FloatTo(other, 10, 1);
  f.world.StepSeconds(1.1);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FALSE(bad.IsComplete());
  EXPECT_TRUE(Log::Contains("boom"));
  EXPECT_EQ(other->value, 10);
}

TEST(Tween, TweensCreatedDuringTheTweenPhaseStartNextFrame) {
  Fixture f;
  Holder* second = f.go->AddComponent<Holder>();
  // The inner tween has zero duration, so it would show 10 in the very frame that created it if
  // the running phase picked it up. The 0 after the first frame proves that it waits.
  FloatTo(f.h, 1, 0).OnComplete([&] { FloatTo(second, 10, 0); });
  f.world.StepFrames(1);
  EXPECT_EQ(f.h->value, 1);
  EXPECT_EQ(second->value, 0);
  f.world.StepFrames(1);
  EXPECT_EQ(second->value, 10);
}
