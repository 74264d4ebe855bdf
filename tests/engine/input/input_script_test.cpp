/*
 * Checks that queued script actions turn into the right input on the right frames. Actions wait in
 * InputScript until the world is stepped, their events pass through the input system, and a
 * recorder notes the pointer and text state of each frame for the tests to read. Frame indices
 * count from the last clearing of the recorder, so a test that runs several scripts clears it in
 * between. With a relay set, events go out to the relay, and the script holds back until they have
 * returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "InputTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class InputScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::ResetSize();
    // The log is shared by all tests, and some of them count its lines exactly.
    Log::Clear();
  }
  // Frame indices of the recorded presses and releases.
  int FirstFrame(bool inputtest::Frame::*flag) const {
    // Taking a pointer to member lets one search serve both down and up. A result of -1 means that
    // no frame recorded since the last clear has the flag set.
    for (size_t i = 0; i < rec.frames.size(); ++i)
      if (rec.frames[i].*flag) return static_cast<int>(i);
    return -1;
  }
  // The recorder and the script both come from the world, so it has to be declared, and thus
  // constructed, first.
  World world;  // 60 frames per second
  inputtest::Recorder rec{world};
  InputScript& script = world.System<InputScript>();
};

TEST_F(InputScriptTest, TapPressesAndReleasesOnConsecutiveFramesOrAfterTheHold) {
  struct Case {
    float hold;
    // Hold time times 60, but at least 1: 0.1 s gives 6 frames and 0.25 s gives 15, while 0.01 s
    // is shorter than one frame and still gets a frame of its own. Press and release never share a
    // frame.
    int framesBetween;
  } cases[] = {{0.0f, 1}, {0.1f, 6}, {0.25f, 15}, {0.01f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hold);
    rec.frames.clear();
    script.Tap({300, 400}, c.hold);
    EXPECT_FALSE(script.IsIdle());
    ASSERT_TRUE(world.StepUntil([&] { return script.IsIdle(); }, 2));
    int down = FirstFrame(&inputtest::Frame::down);
    int up = FirstFrame(&inputtest::Frame::up);
    ASSERT_GE(down, 0);
    EXPECT_EQ(up - down, c.framesBetween);
    EXPECT_EQ(rec.frames[up].position, (Vector2{300, 400}));
  }
}

TEST_F(InputScriptTest, DragInterpolatesAlongThePathPerFrame) {
  // An L-shaped path 300 px long, dragged over 0.1 s: 6 frames of 1/60 s after the press.
  script.Drag({{100, 100}, {300, 100}, {300, 200}}, 0.1f);
  world.StepUntil([&] { return script.IsIdle(); }, 2);
  ASSERT_EQ(rec.frames.size(), 8u);  // press, 6 moves, release
  EXPECT_TRUE(rec.frames[0].down);
  EXPECT_EQ(rec.frames[0].position, (Vector2{100, 100}));
  // The speed is constant along the path, not per segment: 300 px over 6 frames is 50 px a frame.
  // The corner at 200 px is therefore reached on the fourth move, and the last two go down the
  // shorter leg.
  const Vector2 want[] = {{150, 100}, {200, 100}, {250, 100}, {300, 100}, {300, 150}, {300, 200}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const auto& f = rec.frames[i + 1];
    EXPECT_TRUE(f.held);
    EXPECT_FALSE(f.up);
    EXPECT_NEAR(f.position.x, want[i].x, 0.05f);
    EXPECT_NEAR(f.position.y, want[i].y, 0.05f);
  }
  EXPECT_TRUE(rec.frames[7].up);
  EXPECT_EQ(rec.frames[7].position, (Vector2{300, 200}));
}

TEST_F(InputScriptTest, ZeroLengthDragMovesOnceToTheEnd) {
  // Even with no duration the drag keeps its three steps of press, move and release, each on its
  // own frame, so the end point is seen while the pointer is held.
  script.Drag({{10, 10}, {50, 10}}, 0);
  world.StepUntil([&] { return script.IsIdle(); }, 1);
  ASSERT_EQ(rec.frames.size(), 3u);
  EXPECT_EQ(rec.frames[1].position, (Vector2{50, 10}));
  EXPECT_TRUE(rec.frames[2].up);
}

TEST_F(InputScriptTest, PointAlongAPolyline) {
  const std::vector<Vector2> path{{0, 0}, {10, 0}, {10, 30}};
  // The fraction is of the total length, here 10 + 30 = 40. So 0.25 is 10 px along, exactly the
  // corner, and 0.5 is 20 px along, 10 px past it. Fractions outside 0 to 1 stop at the ends.
  struct Case {
    float f;
    Vector2 p;
  } cases[] = {{0, {0, 0}}, {0.25f, {10, 0}}, {0.5f, {10, 10}}, {1, {10, 30}}, {2, {10, 30}}, {-1, {0, 0}}};
  for (const Case& c : cases) {
    Vector2 p = InputScript::PointAlong(path, c.f);
    EXPECT_NEAR(p.x, c.p.x, 1e-4f) << c.f;
    EXPECT_NEAR(p.y, c.p.y, 1e-4f) << c.f;
  }
  // A path of zero length has no direction or proportion to divide by, and must give its point
  // instead of NaN.
  EXPECT_EQ(InputScript::PointAlong({{4, 5}, {4, 5}}, 0.5f), (Vector2{4, 5}));
}

TEST_F(InputScriptTest, TypingSendsOneCodePointPerFrameThenBackspaceAndSubmit) {
  script.Type("Jé");
  script.Backspace();
  script.Submit();
  world.StepUntil([&] { return script.IsIdle(); }, 1);
  // The accented letter takes two bytes but arrives whole on one frame, so the two characters, the
  // backspace and the submit make four frames.
  ASSERT_EQ(rec.frames.size(), 4u);
  const struct {
    TextInputKind kind;
    const char* text;
  } want[] = {{TextInputKind::Characters, "J"},
              {TextInputKind::Characters, "\xC3\xA9"},
              {TextInputKind::Backspace, ""},
              {TextInputKind::Submit, ""}};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(rec.frames[i].text.size(), 1u) << i;
    EXPECT_EQ(rec.frames[i].text[0].kind, want[i].kind) << i;
    EXPECT_EQ(rec.frames[i].text[0].text, want[i].text) << i;
  }
}

TEST_F(InputScriptTest, WaitCountsFromThePreviousAction) {
  script.Press({1, 1});
  script.Wait(0.5f);
  script.Release();
  world.StepUntil([&] { return script.IsIdle(); }, 2);
  // 0.5 s at 60 frames per second, counted from the frame of the press.
  EXPECT_EQ(FirstFrame(&inputtest::Frame::up) - FirstFrame(&inputtest::Frame::down), 30);
  rec.frames.clear();
  script.WaitFrames(3);
  script.Tap({2, 2});
  world.StepUntil([&] { return script.IsIdle(); }, 2);
  // Frames 0 to 2 are the wait, so the press lands on index 3.
  EXPECT_EQ(FirstFrame(&inputtest::Frame::down), 3);
}

TEST_F(InputScriptTest, MalformedActionsAreLoggedAndSkipped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Five rejected calls with one error each: an empty path, a negative duration, and NaN in a
  // path, a tap position and a wait. None of them may leave an action behind, which is why the
  // script is still idle.
  script.Drag({}, 1);
  script.Drag({{1, 1}}, -1);
  script.MoveAlong({{nan, 1}}, 1);
  script.Tap({nan, 0});
  script.Wait(nan);
  EXPECT_TRUE(script.IsIdle());
  EXPECT_EQ(Log::Count(LogLevel::Error, "InputScript:"), 5);
  script.Type("a\xFF");
  // Bad text is not rejected as a whole: of the two bytes, one action is still queued.
  EXPECT_EQ(script.pendingActions(), 1);
  EXPECT_TRUE(Log::Contains("malformed UTF-8"));
}

TEST_F(InputScriptTest, ReleaseWithoutPositionUsesTheCurrentPointer) {
  script.Press({10, 10});
  script.MoveAlong({{10, 10}, {70, 10}}, 0.05f);
  // Queued before any frame has run, while the pointer has not moved yet. The position must be
  // looked up when the action is played, not when it is queued, to give (70,10).
  script.Release();
  world.StepUntil([&] { return script.IsIdle(); }, 1);
  ASSERT_FALSE(rec.frames.empty());
  EXPECT_TRUE(rec.frames.back().up);
  EXPECT_EQ(rec.frames.back().position, (Vector2{70, 10}));
}

}  // namespace

// A relay that holds every event it is sent until the test "performs" it, as the browser test
// does: each event comes back through the real input path (here pushed by hand).
class HoldingRelay : public InputRelay {
 public:
  void Send(const InputEvent& e) override { held.push_back(e); }
  // The script reads this to decide whether it may go on, so it stays true until PerformAll has
  // handed everything back.
  bool Busy() const override { return !held.empty(); }
  // Events go straight to the input system's queue and not through the script, so held does not
  // grow while it is being walked. It is cleared last, after its contents are added to the
  // history.
  void PerformAll(World& world) {
    for (const InputEvent& e : held) world.System<InputSystem>().Push(e);
    sent.insert(sent.end(), held.begin(), held.end());
    held.clear();
  }
  // Events still out, and those already performed in the order they came.
  std::vector<InputEvent> held, sent;
};

TEST_F(InputScriptTest, ARelayGetsEveryEventAndTheScriptWaitsUntilEachHasComeBack) {
  HoldingRelay relay;
  // The script is given a bare pointer to a local, so the relay must be detached before the test
  // ends.
  script.SetRelay(&relay);
  script.Tap({100, 200});
  script.Type("ab");
  world.StepFrames(5);
  // Only the press went out, to the relay and not the queue; nothing more while it is out.
  ASSERT_EQ(relay.held.size(), 1u);
  EXPECT_EQ(relay.held[0].kind, InputEventKind::PointerDown);
  EXPECT_EQ(FirstFrame(&inputtest::Frame::down), -1);
  EXPECT_FALSE(script.IsIdle());
  // One round returns the event that is out and steps a frame, on which the script can send the
  // next. The bound of 20 leaves ample room for four events and stops a stuck script from looping
  // forever.
  for (int i = 0; i < 20 && !script.IsIdle(); ++i) {
    relay.PerformAll(world);
    world.StepFrames(1);
  }
  // Hands back anything still held when the loop stopped.
  relay.PerformAll(world);
  world.StepFrames(1);
  EXPECT_TRUE(script.IsIdle());
  std::vector<InputEventKind> kinds;
  for (const InputEvent& e : relay.sent) kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<InputEventKind>{InputEventKind::PointerDown, InputEventKind::PointerUp,
                                                InputEventKind::Text, InputEventKind::Text}));
  EXPECT_EQ(relay.sent[1].position, (Vector2{100, 200}));
  EXPECT_EQ(relay.sent[2].text + relay.sent[3].text, "ab");
  // what came back reached the game as real input
  EXPECT_GE(FirstFrame(&inputtest::Frame::down), 0);
  EXPECT_GE(FirstFrame(&inputtest::Frame::up), 0);

  // Without the relay the script feeds the queue again.
  script.SetRelay(nullptr);
  rec.frames.clear();
  script.Tap({5, 6});
  ASSERT_TRUE(world.StepUntil([&] { return script.IsIdle(); }, 1));
  EXPECT_GE(FirstFrame(&inputtest::Frame::down), 0);
  EXPECT_EQ(relay.held.size(), 0u);
}
