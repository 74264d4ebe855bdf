// The watcher: the light cycle's timing, the count, the catch, and the end of the cycle once the
// player's race is over; also a watcher without a head, a count text or a player.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/redlight/redlight_scene.h"

using Brannoc::Game;
using Brannoc::SRDemon;

namespace {

const char* Name(SRDemon::e_onUpdate e) {
  switch (e) {
    case SRDemon::e_onUpdate::StartCount:
      return "StartCount";
    case SRDemon::e_onUpdate::CountFinished:
      return "CountFinished";
    case SRDemon::e_onUpdate::Go:
      return "Go";
    case SRDemon::e_onUpdate::Stop:
      return "Stop";
  }
  return "?";
}

// One thing seen during a run: an event name, "red" or "green", or "text:" plus the shown value,
// with the scene time at which it was noticed.
struct Mark {
  std::string what;
  double at;
};

constexpr double kFrame = 1.0 / 60.0;

class WatcherTest : public test::RedlightScene {
 protected:
  // Plays until `until`, recording the watcher's events, its canMove changes ("red", "green")
  // and its count text changes ("text:<value>").
  std::vector<Mark> Record(double until) {
    std::vector<Mark> marks;
    const auto id = demon->onUpdate.Add([&](SRDemon::e_onUpdate e) { marks.push_back({Name(e), Now()}); });
    bool canMove = demon->canMove;
    std::string text = demon->_tCount ? demon->_tCount->text : "";
    while (Now() < until) {
      world.StepFrames(1);
      // canMove is polled after the frame's events have been recorded and before the text. The
      // expected timetable relies on this order: at 6.25 CountFinished comes before "green".
      if (demon->canMove != canMove) marks.push_back({demon->canMove ? "green" : "red", Now()});
      canMove = demon->canMove;
      if (demon->_tCount && demon->_tCount->text != text) marks.push_back({"text:" + demon->_tCount->text, Now()});
      if (demon->_tCount) text = demon->_tCount->text;
    }
    // The handler refers to the local marks, so it has to be removed before this function returns;
    // left in place, the next event would write to a list that is gone.
    demon->onUpdate.Remove(id);
    return marks;
  }
  void Hold() { player->GesturePanDown(); }
  void Release() { player->GesturePanUp(); }
};

// neck and countText are passed, in this order, as the first two scene options.
struct Variant {
  const char* name;
  bool neck, countText;
};

class WatcherCycleTest : public WatcherTest, public ::testing::WithParamInterface<Variant> {};

TEST_P(WatcherCycleTest, TheCycleRunsOnItsTimetable) {
  const Variant v = GetParam();
  // Within one frame the events come before the text they leave (the text is read after it).
  const std::vector<Mark> expected = {
      {"StartCount", 2}, {"text:1", 2},   {"text:2", 3},        {"text:3", 4},        {"CountFinished", 4.25},
      {"Stop", 4.25},    {"text:", 4.25}, {"red", 4.75},        {"StartCount", 6.25}, {"CountFinished", 6.25},
      {"green", 6.25},   {"Go", 6.75},    {"StartCount", 8.75}, {"text:1", 8.75},
  };
  Build({v.neck, v.countText});
  Play();
  // Long enough for the second cycle's StartCount at 8.75 with its 0.11 s of slack, and too short
  // for its "text:2" at 9.75, which the expected list does not hold.
  std::vector<Mark> marks = Record(9.0);
  std::vector<Mark> want;
  // A watcher without a count text must give the same events at the same times, so just the marks
  // that begin with "text:" are left out. With position 0, rfind matches at the start of the
  // string or not at all.
  for (const Mark& m : expected)
    if (v.countText || m.what.rfind("text:", 0) != 0) want.push_back(m);
  ASSERT_EQ(marks.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(marks[i].what, want[i].what) << "mark " << i;
    // Each timer and delayed step ends on a frame boundary: up to a frame late per step, about
    // six frames by 9 s.
    EXPECT_NEAR(marks[i].at, want[i].at, 0.11) << marks[i].what;
  }
  EXPECT_TRUE(player->_alive) << "a player who never touches is never caught";
}

INSTANTIATE_TEST_SUITE_P(Watchers, WatcherCycleTest,
                         ::testing::Values(Variant{"whole", true, true}, Variant{"no head", false, true},
                                           Variant{"no count text", true, false}),
                         [](const ::testing::TestParamInfo<Variant>& i) {
                           // Test names may not hold spaces, so "no head" becomes "no_head".
                           std::string n = i.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(WatcherTest, TheCountNeverShowsAboveThreeOverSeveralCycles) {
  Build({});
  Play();
  // Counts start every 6.75 s and reach 3 two seconds in: at 4, 10.75, 17.5 and 24.25. The fifth
  // starts at 29 and would show 3 at 31, after the recording has ended.
  std::vector<Mark> marks = Record(30.0);
  int threes = 0;
  for (const Mark& m : marks) {
    if (m.what.rfind("text:", 0) != 0) continue;
    const std::string shown = m.what.substr(5);
    EXPECT_TRUE(shown.empty() || shown == "1" || shown == "2" || shown == "3") << shown << " at " << m.at;
    threes += shown == "3";
  }
  EXPECT_EQ(threes, 4) << "one full count per cycle: 2, 8.75, 15.5, 22.25";
}

TEST_F(WatcherTest, APlayerWhoNeverTouchesNeverMovesAndIsNeverCaught) {
  Build({});
  Play();
  // 15 s takes in two red phases, 4.75 to 6.25 and 11.5 to 13.
  StepTo(15);
  EXPECT_TRUE(player->_alive);
  EXPECT_FALSE(player->ended());
  EXPECT_NEAR(player->transform()->position().z, 0.0f, 0.01f);
  EXPECT_EQ(counter->happy, 0);
  EXPECT_EQ(gameComp->state(), Game::States::Playing);
}

TEST_F(WatcherTest, HoldingThroughTheHeadTurnIsSafeAndTheRedPhaseCatchesOnce) {
  Build({});
  Play();
  StepTo(4.3);
  ASSERT_TRUE(demon->canMove) << "the head is turning";
  Hold();
  StepTo(4.74);
  EXPECT_TRUE(player->_alive) << "holding during the turn is safe";
  // Red begins at 4.75: the look-at takes 0.1 s.
  StepTo(4.75 + 0.1 + 3 * kFrame);
  EXPECT_FALSE(player->_alive);
  EXPECT_TRUE(player->ended());
  EXPECT_TRUE(player->_ragdoll->activeSelf());
  EXPECT_FALSE(player->_animated->activeSelf());
  EXPECT_EQ(demon->_neck->localEulerAngles(), engine::Vector3(0, 0, 0)) << "the head is set straight";
  StepTo(5.5);  // still holding through the rest of the red phase
  EXPECT_EQ(counter->happy, 1);
  StepTo(6.0);
  EXPECT_EQ(gameComp->state(), Game::States::Lose) << "Lose 1 s after the catch";
  EXPECT_EQ(counter->happy, 1);
}

class WatcherRedTest : public WatcherTest, public ::testing::WithParamInterface<double> {};

TEST_P(WatcherRedTest, HoldingAtAnyMomentOfRedIsCaughtWithinATenthOfASecond) {
  const double holdAt = GetParam();
  {
    Build({});
    Play();
    StepTo(holdAt);
    ASSERT_FALSE(demon->canMove) << "red";
    Hold();
    // Halfway through the 0.1 s look-at that comes before the catch; two frames after the look-at
    // ends, the player must be dead.
    StepTo(holdAt + 0.05);
    EXPECT_TRUE(player->_alive) << "the head is still turning to look";
    StepTo(holdAt + 0.1 + 2 * kFrame);
    EXPECT_FALSE(player->_alive);
    EXPECT_TRUE(player->ended());
    StepTo(holdAt + 0.5);
    EXPECT_EQ(counter->happy, 1);
  }
}

// Early in red, in its middle, and just before it ends (the look-at then completes in green).
INSTANTIATE_TEST_SUITE_P(Moments, WatcherRedTest, ::testing::Values(4.8, 5.5, 6.2));

TEST_F(WatcherTest, ReleasingBeforeRedIsSafeEvenWhileTheBodyStillSlides) {
  Build({});
  Play();
  StepTo(3.0);
  Hold();
  StepTo(4.7);
  // The touch ends 0.05 s before red, after about 1.7 s of running. A pan release does not zero
  // the velocity, so this shows that the touch, not the motion, decides the catch.
  Release();
  StepTo(6.0);
  EXPECT_TRUE(player->_alive);
  EXPECT_FALSE(player->ended());
  EXPECT_EQ(counter->happy, 0);
}

class WatcherEndTest : public WatcherTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WatcherEndTest, NoCountTurnOrPhaseEventAfterTheFinishOrAFall) {
  struct Case {
    bool finish;
  };
  const Case c{GetParam()};
  {
    test::RedlightScene::Options o;
    o.finish = c.finish;
    o.finishZ = 4.5;  // reached at about 1.2 s; the outcome comes after the timer runs out at 2 s
    Build(o);
    Play();
    Hold();
    double endedAt = -1;
    std::vector<Mark> marks;
    const auto id = demon->onUpdate.Add([&](SRDemon::e_onUpdate e) { marks.push_back({Name(e), Now()}); });
    std::string text;
    while (Now() < 12) {
      // The fall is made by hand at 1.5 s, before the first StartCount at 2. Only y changes, to a
      // value under the fall height, and once endedAt is set the player is left alone.
      if (!c.finish && Now() >= 1.5 && endedAt < 0) {
        engine::Vector3 p = player->transform()->position();
        player->transform()->set_position({p.x, 0.1f, p.z});
      }
      world.StepFrames(1);
      if (player->ended() && endedAt < 0) endedAt = Now();
      // Text changes are recorded only once the race is over, yet text is refreshed on each frame,
      // so that an earlier change is not taken for a late one.
      if (endedAt >= 0 && demon->_tCount->text != text) marks.push_back({"text:" + demon->_tCount->text, Now()});
      text = demon->_tCount->text;
    }
    demon->onUpdate.Remove(id);
    // The race has to end before the first StartCount at 2 s; otherwise a count would already be
    // running and the check on the marks would test something else.
    ASSERT_GT(endedAt, 1.0);
    ASSERT_LT(endedAt, 1.9);
    for (const Mark& m : marks) EXPECT_LE(m.at, endedAt) << m.what << " at " << m.at;
    // At 12 s a cycle still going would be in its second red phase, 11.5 to 13, with canMove
    // false.
    EXPECT_TRUE(demon->canMove) << "no turn to red";
    EXPECT_EQ(gameComp->state(), c.finish ? Game::States::Win : Game::States::Lose);
    EXPECT_EQ(counter->sad, c.finish ? 1 : 0);
    EXPECT_EQ(counter->happy, 0);
    if (c.finish) {
      EXPECT_FALSE(demon->_lineOfSight->gameObject()->activeSelf()) << "the cone goes with Sad";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, WatcherEndTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "finish" : "fall"; });

TEST_F(WatcherTest, WithoutAPlayerTheWatcherLogsOnceAndStaysIdle) {
  test::RedlightScene::Options o;
  o.player = false;
  Build(o);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "no SRPlayer in the map"), 1);
  Play();
  // 9 s covers a full cycle and the start of the next, so a running watcher would leave marks. The
  // second log count shows that the missing player is not reported again during play.
  std::vector<Mark> marks = Record(9.0);
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "no SRPlayer in the map"), 1);
}

TEST_F(WatcherTest, WithoutAHeadACaughtPlayerIsCaughtAtOnce) {
  Build({false});
  Play();
  StepTo(5.0);
  ASSERT_FALSE(demon->canMove);
  Hold();
  // Without a neck there is no 0.1 s look-at to wait for, so two frames, about 0.033 s, are enough
  // for the catch.
  StepTo(5.0 + 2 * kFrame);
  EXPECT_FALSE(player->_alive);
  StepTo(5.5);
  EXPECT_EQ(counter->happy, 1);
}

}  // namespace
