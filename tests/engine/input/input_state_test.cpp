/*
 * Feeds events to the input system and checks the per-frame state that game code reads.
 * InputEvents queues into the current world, stepping a frame takes events off the queue, and the
 * result is read from the recorder or from Input's static getters. Nothing pushed is visible until
 * a frame has been stepped. Screen size and log are global, so the fixture resets them around the
 * tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "InputTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class InputStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::ResetSize();
    Log::Clear();
  }
  // One test shrinks the screen, and that size would otherwise leak into whichever suite runs
  // next.
  void TearDown() override { Screen::ResetSize(); }
  World world;
  inputtest::Recorder rec{world};
};

TEST_F(InputStateTest, PressHoldReleaseAcrossFrames) {
  InputEvents::PointerDown({100, 200});
  world.StepFrames(1);
  InputEvents::PointerMove({110, 220});
  world.StepFrames(1);
  InputEvents::PointerUp({120, 240});
  world.StepFrames(2);
  ASSERT_EQ(rec.frames.size(), 4u);
  struct Want {
    bool down, held, up;
    Vector2 pos;
  } want[] = {{true, true, false, {100, 200}},
              {false, true, false, {110, 220}},
              {false, false, true, {120, 240}},
              {false, false, false, {120, 240}}};  // the last position stays readable
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rec.frames[i].down, want[i].down);
    EXPECT_EQ(rec.frames[i].held, want[i].held);
    EXPECT_EQ(rec.frames[i].up, want[i].up);
    EXPECT_EQ(rec.frames[i].position, want[i].pos);
  }
  EXPECT_EQ(Input::pointerPosition(), (Vector2{120, 240}));
  // The press position outlasts the release, so code handling the release can still compare the
  // two.
  EXPECT_EQ(world.System<InputSystem>().pressPosition(), (Vector2{100, 200}));
}

TEST_F(InputStateTest, DownAndUpPushedTogetherLandOnConsecutiveFrames) {
  // A move may share a frame with the press that follows it, and the press position wins. The
  // release has to wait a frame, or a quick tap would never be seen as held. Text queued between
  // the two waits as well, which keeps the order of events.
  InputEvents::PointerMove({5, 5});
  InputEvents::PointerDown({10, 10});
  InputEvents::Text("a");
  InputEvents::PointerUp({12, 10});
  world.StepFrames(2);
  ASSERT_EQ(rec.frames.size(), 2u);
  EXPECT_TRUE(rec.frames[0].down);
  EXPECT_FALSE(rec.frames[0].up);
  EXPECT_EQ(rec.frames[0].position, (Vector2{10, 10}));
  EXPECT_TRUE(rec.frames[0].text.empty());  // queued after the press: next frame
  EXPECT_TRUE(rec.frames[1].up);
  ASSERT_EQ(rec.frames[1].text.size(), 1u);
  EXPECT_EQ(rec.frames[1].text[0].text, "a");
  EXPECT_EQ(world.System<InputSystem>().pendingEvents(), 0);
}

TEST_F(InputStateTest, TextInputKeepsOrderWithinAFrame) {
  InputEvents::Text("h");
  InputEvents::Text("i");
  InputEvents::Backspace();
  InputEvents::Submit();
  world.StepFrames(2);
  ASSERT_EQ(rec.frames[0].text.size(), 4u);
  EXPECT_EQ(rec.frames[0].text[1].kind, TextInputKind::Characters);
  EXPECT_EQ(rec.frames[0].text[1].text, "i");
  EXPECT_EQ(rec.frames[0].text[2].kind, TextInputKind::Backspace);
  EXPECT_EQ(rec.frames[0].text[3].kind, TextInputKind::Submit);
  // Text belongs to a single frame and is not carried over to the next.
  EXPECT_TRUE(rec.frames[1].text.empty());
}

TEST_F(InputStateTest, PositionsOutsideTheScreenAreClampedWithOneLogLine) {
  // The default screen is 1242 by 2688 and both far edges count as inside, so the last case passes
  // unchanged. Each axis is clamped by itself: (-10,5000) becomes (0,2688).
  struct Case {
    Vector2 in, out;
  } cases[] = {{{-5, 100}, {0, 100}},      {{2000, 100}, {1242, 100}}, {{100, -1}, {100, 0}},
               {{100, 3000}, {100, 2688}}, {{-10, 5000}, {0, 2688}},   {{1242, 2688}, {1242, 2688}}};
  for (const Case& c : cases) {
    InputEvents::PointerMove(c.in);
    world.StepFrames(1);
    EXPECT_EQ(Input::pointerPosition(), c.out) << c.in.x << "," << c.in.y;
  }
  // Five of the six positions were outside, yet the warning appears once, so a pointer that strays
  // does not flood the log.
  EXPECT_EQ(Log::Count(LogLevel::Warning, "outside the"), 1);
}

TEST_F(InputStateTest, ClampFollowsTheScreenSize) {
  Screen::SetSize(600, 800);
  InputEvents::PointerMove({700, 900});
  world.StepFrames(1);
  EXPECT_EQ(Input::pointerPosition(), (Vector2{600, 800}));
}

TEST_F(InputStateTest, NonFinitePositionKeepsTheLastOne) {
  InputEvents::PointerDown({40, 50});
  world.StepFrames(1);
  // The release itself must still count, or the pointer would stay held. The position is refused
  // as a whole: the finite y of 3 is not taken over either.
  InputEvents::PointerUp({std::numeric_limits<float>::quiet_NaN(), 3});
  world.StepFrames(1);
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_EQ(Input::pointerPosition(), (Vector2{40, 50}));
  EXPECT_TRUE(Log::Contains("non-finite pointer position"));
}

TEST_F(InputStateTest, UnpairedTransitionsAreLoggedAndDoNotBreakTheState) {
  InputEvents::PointerUp({1, 1});  // no press: ignored
  world.StepFrames(1);
  EXPECT_FALSE(Input::pointerUp());
  InputEvents::PointerDown({1, 1});
  world.StepFrames(1);
  InputEvents::PointerDown({9, 9});  // second down: a move
  world.StepFrames(1);
  EXPECT_FALSE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerHeld());
  // The second down moved the pointer from (1,1) to (9,9) without starting a new press.
  EXPECT_EQ(Input::pointerDelta(), (Vector2{8, 8}));
  EXPECT_EQ(Log::Count(LogLevel::Warning, "without a press"), 1);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "already down"), 1);
}

TEST(InputWithoutWorld, ReadsAreNeutralAndPushesAreDropped) {
  // A plain TEST, because the fixture's world would be the current one. Without any, a push is
  // logged and dropped, and reads give the defaults.
  ASSERT_EQ(World::Current(), nullptr);
  Log::Clear();
  InputEvents::PointerDown({1, 2});
  EXPECT_TRUE(Log::Contains("no current world"));
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_EQ(Input::pointerPosition(), (Vector2{}));
}

}  // namespace
