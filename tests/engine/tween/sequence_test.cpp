/*
 * Builds sequences from float tweens, intervals, callbacks and a nested sequence, steps a world by
 * hand and compares values and callback journals at chosen times. Each test makes its own Fixture,
 * whose world supplies the clock while the tweens write into its holders. Frame counts convert at
 * 60 to the second, so 30 frames are 0.5 s. Sequences are filled before they first play, because a
 * later addition is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tweentest::FloatTo;
using tweentest::Holder;
using tweentest::kTolerance;

namespace {

// Members initialise in declaration order, so world must stay first: go is created in it, and the
// holders are added to go. Separate holders give each tween a target of its own, which lets a test
// kill or change one without touching the others.
struct Fixture {
  World world;
  GameObject* go = world.CreateGameObject("ui");
  Holder* a = go->AddComponent<Holder>();
  Holder* b = go->AddComponent<Holder>();
  Holder* c = go->AddComponent<Holder>();
  Holder* d = go->AddComponent<Holder>();
  std::vector<std::string> journal;
  // Notes `what` with the frame it happened in.
  std::function<void()> Note(const std::string& what) {
    // The callback keeps a pointer to this Fixture, so the Fixture must stay in place while a
    // sequence can still call it. The text is copied. An entry looks like "half@30".
    return [this, what] { journal.push_back(what + "@" + std::to_string(Time::frameCount())); };
  }
};

}  // namespace

TEST(Sequence, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
  Fixture f;
  Sequence s = Tweens::CreateSequence();
  s.Append(FloatTo(f.a, 1, 1))                // 0 .. 1
      .Join(FloatTo(f.b, 1, 0.5f))            // 0 .. 0.5, alongside a
      .Append(FloatTo(f.c, 1, 1))             // 1 .. 2
      .Insert(0.25f, FloatTo(f.d, 1, 0.5f));  // 0.25 .. 0.75
  // Only the two appended tweens add length, 1 + 1; the joined and inserted ones end at 0.5 and
  // 0.75, inside that span.
  EXPECT_FLOAT_EQ(s.Duration(), 2);
  struct Row {
    int frame;
    float a, b, c, d;
  };
  // Each value is the time since that tween's start over its duration: at 0.5 s, d has run 0.25 of
  // its 0.5 s, so it stands at 0.5.
  const Row rows[] = {
      {15, 0.25f, 0.5f, 0, 0},  // 0.25 s
      {30, 0.5f, 1, 0, 0.5f},   // 0.5 s
      {90, 1, 1, 0.5f, 1},      // 1.5 s
      {120, 1, 1, 1, 1},        // 2 s: complete
  };
  int done = 0;
  for (const auto& r : rows) {
    // Rows hold absolute frames, so only the difference is stepped: 15, 15, 60, then 30.
    f.world.StepFrames(r.frame - done);
    done = r.frame;
    SCOPED_TRACE(r.frame);
    EXPECT_NEAR(f.a->value, r.a, kTolerance);
    EXPECT_NEAR(f.b->value, r.b, kTolerance);
    EXPECT_NEAR(f.c->value, r.c, kTolerance);
    EXPECT_NEAR(f.d->value, r.d, kTolerance);
  }
  EXPECT_TRUE(s.IsComplete());
}

TEST(Sequence, ChildrenTakeTheirStartValuesWhenTheyStart) {
  Fixture f;
  Sequence s = Tweens::CreateSequence();
  s.Append(FloatTo(f.a, 1, 1)).Append(FloatTo(f.b, 1, 1));
  f.world.StepFrames(30);
  f.b->value = 0.5f;  // changed before its tween starts at 1 s
  f.world.StepFrames(60);
  // At 1.5 s the second tween is half way from 0.5 to 1, which is 0.75. A start value taken when
  // the tween was built would give 0.5 instead.
  EXPECT_NEAR(f.b->value, 0.75f, kTolerance);
}

TEST(Sequence, IntervalsCallbacksAndCompletionRunAtTheirTimes) {
  struct Case {
    const char* name;
    double frameLength;
    std::vector<std::string> expected;
  };
  // The child runs from 0.5 s to 1 s, so it ends at frame 60, just before the sequence's own
  // completion. In the 2 s frame everything falls into frame 1, and "quarter" must still precede
  // "half" although it was added later.
  const Case cases[] = {
      {"frames of 1/60 s", 1.0 / 60, {"start@1", "quarter@15", "half@30", "child@60", "done@60"}},
      {"one long frame: still in time order", 2.0, {"start@1", "quarter@1", "half@1", "child@1", "done@1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    Sequence s = Tweens::CreateSequence();
    s.AppendCallback(f.Note("start"))
        .AppendInterval(0.5f)
        .AppendCallback(f.Note("half"))
        .Append(FloatTo(f.a, 1, 0.5f).OnComplete(f.Note("child")))
        .InsertCallback(0.25f, f.Note("quarter"))
        .OnComplete(f.Note("done"));
    while (f.world.unscaledTime() < 1.5) f.world.Step(c.frameLength);
    EXPECT_EQ(f.journal, c.expected);
    EXPECT_EQ(f.a->value, 1);
  }
}

// Instant alpha 0 on both, fade both in over 1 s, count over 0.5 s, wait 0.25 s, fade both out
// over 0.75 s, then the completion.
TEST(Sequence, KillCounterSequencePlaysInOrderAndCompletesOnce) {
  Fixture f;
  f.a->value = 1;
  f.b->value = 1;
  std::vector<int> counts;
  int completions = 0;
  Sequence s = Tweens::CreateSequence(f.go);
  // The zero-length tweens and the first fades all sit at time 0, so the order of adding decides:
  // the fades must take their start values after the instant set, from 0 and not from 1.
  s.Append(FloatTo(f.a, 0, 0))
      .Join(FloatTo(f.b, 0, 0))
      .Append(FloatTo(f.a, 1, 1))
      .Join(FloatTo(f.b, 1, 1))
      .Append(Tweens::Counter(f.go, 7, 10, 0.5f, [&](int v) { counts.push_back(v); }).SetEase(Ease::Linear))
      .AppendInterval(0.25f)
      .Append(FloatTo(f.a, 0, 0.75f))
      .Join(FloatTo(f.b, 0, 0.75f))
      .OnComplete([&] { ++completions; });
  // 0 + 1 + 0.5 + 0.25 + 0.75; the joined tweens run alongside and add nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  f.world.StepFrames(1);
  EXPECT_NEAR(f.a->value, 1.0f / 60, kTolerance);  // the instant set, then the fade started
  f.world.StepFrames(29);
  EXPECT_NEAR(f.a->value, 0.5f, kTolerance);
  EXPECT_NEAR(f.b->value, 0.5f, kTolerance);
  // The counter begins at 1 s and only 0.5 s has passed, so not even its start value may be
  // reported yet.
  EXPECT_TRUE(counts.empty());
  f.world.StepFrames(66);  // 1.6 s
  // 1.6 s lies in the interval from 1.5 s to 1.75 s: the counter has finished and the fade out has
  // not begun.
  EXPECT_EQ(f.a->value, 1);
  EXPECT_EQ(counts, (std::vector<int>{7, 8, 9, 10}));
  f.world.StepFrames(24);  // 2 s: a third faded out
  EXPECT_NEAR(f.b->value, 2.0f / 3, kTolerance);
  f.world.StepSeconds(1);
  EXPECT_EQ(f.a->value, 0);
  EXPECT_EQ(f.b->value, 0);
  EXPECT_EQ(completions, 1);
}

TEST(Sequence, LoopsRestartFromTheStartValuesOrPlayBackwards) {
  struct Case {
    const char* name;
    LoopType type;
    float at2_5;  // value after 2.5 s (second loop)
    float last;
    int callbacks;  // runs of the callback at 0.5 s
  };
  // At 2.5 s Restart is 0.5 s into a fresh pass, so the value is 0.5. Yoyo has run 0.5 s back from
  // the end and stands at 1.5 on the timeline. The callback runs once in each loop, also when it
  // is passed backwards.
  const Case cases[] = {
      {"restart", LoopType::Restart, 0.5f, 2, 2},
      {"yoyo", LoopType::Yoyo, 1.5f, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    int callbacks = 0;
    Sequence s = Tweens::CreateSequence();
    s.Append(FloatTo(f.a, 1, 1))
        .Append(FloatTo(f.a, 2, 1))
        .InsertCallback(0.5f, [&] { ++callbacks; })
        .SetLoops(2, c.type);
    f.world.StepFrames(150);
    EXPECT_NEAR(f.a->value, c.at2_5, kTolerance);
    f.world.StepSeconds(2);
    EXPECT_EQ(f.a->value, c.last);
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_TRUE(s.IsComplete());
  }
}

TEST(Sequence, NestedSequencesPlayOnTheOuterClock) {
  Fixture f;
  Sequence inner = Tweens::CreateSequence();
  inner.Append(FloatTo(f.a, 1, 0.5f)).AppendCallback(f.Note("inner end")).OnComplete(f.Note("inner done"));
  Sequence outer = Tweens::CreateSequence();
  outer.AppendInterval(0.5f).Append(inner).Append(FloatTo(f.b, 1, 0.5f)).OnComplete(f.Note("outer done"));
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  f.world.StepFrames(45);  // 0.75 s
  // The inner sequence starts at 0.5 s, so at 0.75 s its 0.5 s tween is half done.
  EXPECT_NEAR(f.a->value, 0.5f, kTolerance);
  EXPECT_EQ(f.b->value, 0);
  f.world.StepSeconds(1);
  // The inner sequence ends at 0.5 + 0.5 = 1 s, frame 60, where its last callback comes before its
  // completion. The outer one ends at 1.5 s, frame 90.
  const std::vector<std::string> expected = {"inner end@60", "inner done@60", "outer done@90"};
  EXPECT_EQ(f.journal, expected);
  EXPECT_EQ(f.b->value, 1);
}

TEST(Sequence, ChildHandlesStopBeingActiveWithTheirSequence) {
  Fixture f;
  Tween child = FloatTo(f.a, 1, 0.5f);
  {
    // The handle s ends with this block, so afterwards the test holds only the child handle.
    Sequence s = Tweens::CreateSequence();
    s.Append(child).AppendInterval(0.5f);
    f.world.StepFrames(40);  // the child has played to its end; the sequence still runs
    EXPECT_TRUE(child.IsActive());
    s.Kill();
    EXPECT_FALSE(child.IsActive());
  }
  f.world.StepFrames(1);  // the sequence is dropped and freed; the child handle stays safe
  EXPECT_FALSE(child.IsActive());
  // Completing through the stale handle must change nothing: the value stays at the 1 it reached
  // while playing.
  child.Kill(true);
  EXPECT_EQ(f.a->value, 1);
}

TEST(Sequence, DeadOrKilledChildrenAreSkippedAndTheRestPlays) {
  Fixture f;
  GameObject* doomed = f.world.CreateGameObject("doomed");
  Holder* gone = doomed->AddComponent<Holder>();
  int completions = 0;
  Sequence s = Tweens::CreateSequence();
  s.Append(FloatTo(gone, 1, 0.5f).OnComplete([&] { ++completions; }))
      .Join(FloatTo(f.c, 1, 0.5f).OnComplete([&] { ++completions; }))
      .Append(FloatTo(f.a, 1, 0.5f))
      .OnComplete([&] { ++completions; });
  f.world.StepFrames(10);
  f.world.Destroy(doomed);
  // Killing by target must also find a tween held in a sequence, and the returned count shows that
  // it did.
  EXPECT_EQ(Tweens::Kill(f.c), 1);  // inside the sequence
  f.world.StepSeconds(1.1);
  EXPECT_EQ(f.a->value, 1);
  // Ten of its 30 frames had run, so it stays near a third instead of reaching 1.
  EXPECT_LT(f.c->value, 0.5f);
  EXPECT_EQ(completions, 1);  // only the sequence's own
}

TEST(Sequence, KillOfTheSequence) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "completing" : "not completing");
    Fixture f;
    int completions = 0, callbacks = 0;
    Sequence s = Tweens::CreateSequence();
    s.Append(FloatTo(f.a, 1, 1)).AppendCallback([&] { ++callbacks; }).Append(FloatTo(f.b, 1, 1)).OnComplete([&] {
      ++completions;
    });
    f.world.StepFrames(30);
    // Completing moves both tweens to their ends and runs the pending callback and the completion.
    // Without it everything freezes: a stays at 0.5 after 30 of 60 frames, and b never starts.
    s.Kill(complete);
    // Time goes on after the kill so that anything still playing would show in the values or
    // counts.
    f.world.StepSeconds(2);
    EXPECT_EQ(completions, complete ? 1 : 0);
    EXPECT_EQ(callbacks, complete ? 1 : 0);
    EXPECT_EQ(f.a->value, complete ? 1.0f : 0.5f);
    EXPECT_EQ(f.b->value, complete ? 1.0f : 0.0f);
  }
}

TEST(Sequence, SequenceWithATargetDiesWithIt) {
  Fixture f;
  GameObject* panel = f.world.CreateGameObject("panel");
  int completions = 0;
  // The sequence is tied to panel while its tween writes to a holder on another object that lives
  // on. The value can therefore stop only because the sequence itself died, at about 10 / 60 =
  // 0.17.
  Sequence s = Tweens::CreateSequence(panel);
  s.Append(FloatTo(f.a, 1, 1)).OnComplete([&] { ++completions; });
  f.world.StepFrames(10);
  f.world.Destroy(panel);
  f.world.StepSeconds(2);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_LT(f.a->value, 0.2f);
}

TEST(Sequence, RefusesTweensThatAlreadyPlayAndLateAdditions) {
  Fixture f;
  Tween running = FloatTo(f.a, 1, 1);
  f.world.StepFrames(1);
  // Cleared so that the messages looked for below come from this test's refused additions.
  Log::Clear();
  Sequence s = Tweens::CreateSequence();
  s.Append(running);
  EXPECT_TRUE(Log::Contains("already playing"));
  s.Append(FloatTo(f.b, 1, 0.5f));
  Sequence other = Tweens::CreateSequence();
  Tween shared = FloatTo(f.d, 1, 0.5f);
  s.Join(shared);
  other.Append(shared);
  EXPECT_TRUE(Log::Contains("already in a sequence"));
  f.world.StepFrames(1);
  s.Append(FloatTo(f.c, 1, 0.5f));
  EXPECT_TRUE(Log::Contains("already started"));
  f.world.StepSeconds(1);
  EXPECT_EQ(f.a->value, 1);  // kept running on its own
  EXPECT_EQ(f.b->value, 1);
  EXPECT_EQ(f.d->value, 1);
  // Refused tweens add no length: b and the joined d share 0 to 0.5 s, while the running a and the
  // late c are left out.
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
}
