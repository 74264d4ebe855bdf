/*
 * Drives the pan and tap recognisers with scripted pointer input and compares what they report.
 * InputScript queues presses, moves and releases, stepping the World plays them out over frames,
 * and recognisers registered with Gestures answer through their stateUpdated handlers, most of
 * which append to the fixture's vectors. Queuing alone reports nothing: a test has to call Run()
 * before it reads the results. Since handlers run while a frame is being stepped, changing the
 * registry from inside one is tested as well.
 */
#include "engine/input/Gestures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/PanGesture.h"
#include "engine/input/TapGesture.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// Holds copies taken during the callback, because the recogniser's own values go on changing with
// later frames.
struct PanReport {
  GestureState state;
  Vector2 delta, distance, focus;
  int64_t frame;
};

class GesturesTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::ResetSize(); }

  // With the default threshold of 0 the first movement of any size begins the pan. All pans added
  // here report into the same vector, so two registered at once would mix their reports.
  std::shared_ptr<PanGesture> AddPan(float threshold = 0) {
    auto pan = std::make_shared<PanGesture>();
    pan->threshold = threshold;
    pan->stateUpdated.Add([this](PanGesture& g) {
      pans.push_back({g.state(), g.delta(), g.distance(), g.focus(), world.frameCount()});
    });
    gestures.Add(pan);
    return pan;
  }
  // The tests expect one report for a recognised tap and none for a failed one, so the size of
  // taps is the verdict.
  std::shared_ptr<TapGesture> AddTap(bool simultaneous) {
    auto tap = std::make_shared<TapGesture>();
    tap->allowSimultaneous = simultaneous;
    tap->stateUpdated.Add([this](TapGesture& g) { taps.push_back(g.focus()); });
    gestures.Add(tap);
    return tap;
  }
  // Plays out what is queued, giving up at a limit of 5. The result of StepUntil is dropped, so a
  // script that gets stuck shows only through the expectations that follow.
  void Run() {
    world.StepUntil([&] { return script.IsIdle(); }, 5);
  }

  // Must stay ahead of the two references below, which are initialised from it in declaration
  // order.
  World world;
  Gestures& gestures = world.System<Gestures>();
  InputScript& script = world.System<InputScript>();
  std::vector<PanReport> pans;
  std::vector<Vector2> taps;
};

TEST_F(GesturesTest, PanBeginsWithTheFirstMovementAndReportsDeltaAndDistance) {
  AddPan();
  script.Press({100, 100});
  script.WaitFrames(2);  // holding still: nothing
  script.Move({103, 104});
  script.Move({110, 104});
  script.Move({110, 104});  // no movement: no report
  script.Move({100, 90});
  script.Release({100, 90});
  Run();
  // Distance is measured from the press and delta from the previous report's position: the move
  // from (110,104) to (100,90) gives delta (-10,-14) and, against the press at (100,100), distance
  // (0,-10). Began and Ended carry a zero delta, so summing deltas counts no movement twice.
  const struct {
    GestureState state;
    Vector2 delta, distance;
  } want[] = {{GestureState::Began, {0, 0}, {3, 4}},
              {GestureState::Executing, {3, 4}, {3, 4}},
              {GestureState::Executing, {7, 0}, {10, 4}},
              {GestureState::Executing, {-10, -14}, {0, -10}},
              {GestureState::Ended, {0, 0}, {0, -10}}};
  ASSERT_EQ(pans.size(), std::size(want));
  for (size_t i = 0; i < pans.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pans[i].state, want[i].state);
    EXPECT_EQ(pans[i].delta, want[i].delta);
    EXPECT_EQ(pans[i].distance, want[i].distance);
  }
  EXPECT_EQ(pans[0].frame, pans[1].frame);  // began and the first executing share a frame
  EXPECT_EQ(pans[0].focus, (Vector2{103, 104}));
}

TEST_F(GesturesTest, PanDeltasAddUpToTheDragWhateverTheThreshold) {
  // At 60 frames per second the drag covers 100 px in 15 frames, about 6.67 px each, so a
  // threshold of 25 is first passed on the fourth move, at 26.67. The sum must still be 100, which
  // means the first executing delta has to include the distance covered before the pan began.
  for (float threshold : {0.0f, 25.0f}) {
    SCOPED_TRACE(threshold);
    pans.clear();
    auto pan = AddPan(threshold);
    script.Drag({{200, 500}, {300, 500}}, 0.25f);
    Run();
    ASSERT_GE(pans.size(), 3u);
    Vector2 sum;
    for (const auto& r : pans)
      if (r.state == GestureState::Executing) sum += r.delta;
    EXPECT_NEAR(sum.x, 100, 1e-3f);
    EXPECT_NEAR(sum.y, 0, 1e-3f);
    EXPECT_EQ(pans.front().state, GestureState::Began);
    EXPECT_GE(pans.front().distance.x, threshold);
    EXPECT_EQ(pans.back().state, GestureState::Ended);
    EXPECT_EQ(pans.back().focus, (Vector2{300, 500}));
    // Otherwise this pan would also report during the next threshold's drag and double the sum.
    gestures.Remove(pan);
  }
}

TEST_F(GesturesTest, PanBelowItsThresholdNeverBegins) {
  AddPan(50);
  // The whole path is 30 px, short of the threshold of 50, so not even an ending may be reported.
  script.Drag({{10, 10}, {40, 10}}, 0.1f);
  Run();
  EXPECT_TRUE(pans.empty());
}

TEST_F(GesturesTest, TapRecognisesAShortStillPressAlsoBesideAPan) {
  struct Case {
    bool withPan, simultaneous;
    std::vector<Vector2> path;
    float seconds;
    bool tapped;
  } cases[] = {
      {false, false, {{50, 60}}, 0, true},                 // plain tap
      {false, false, {{50, 60}, {58, 60}}, 0.05f, true},   // wobble within tolerance
      {false, false, {{50, 60}, {90, 60}}, 0.05f, false},  // moved too far
      {false, false, {{50, 60}}, 1.0f, false},             // held too long
      {true, true, {{50, 60}, {55, 60}}, 0.05f, true},     // a pan began too: simultaneous tap
      {true, false, {{50, 60}, {55, 60}}, 0.05f, false},   // ... an exclusive tap loses
      {true, false, {{50, 60}}, 0, true},                  // pan registered, never began
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pan " << c.withPan << " simultaneous " << c.simultaneous << " seconds "
                                    << c.seconds << " points " << c.path.size());
    // Recognisers from the previous case would otherwise compete with this one's and add their own
    // taps.
    gestures.Clear();
    taps.clear();
    pans.clear();
    if (c.withPan) AddPan();
    AddTap(c.simultaneous);
    script.Drag(c.path, c.seconds);
    Run();
    ASSERT_EQ(taps.size(), c.tapped ? 1u : 0u);
    if (c.tapped) {
      // The tap's focus is where the pointer was released, for example (58,60) for the wobble that
      // began at (50,60).
      EXPECT_EQ(taps[0], c.path.back());
    }
  }
}

TEST_F(GesturesTest, RemovingAndAddingFromInsideAHandlerIsSafe) {
  auto first = std::make_shared<PanGesture>();
  std::shared_ptr<PanGesture> second;
  int firstReports = 0, secondReports = 0;
  // Remove and reset drop the registry's and the test's references while this very handler runs.
  // The lines after them still use the lambda's captures, so the recogniser that owns the lambda
  // has to stay alive until the call returns.
  first->stateUpdated.Add([&](PanGesture&) {
    ++firstReports;
    gestures.Remove(first);  // the way a controller replaces its recogniser
    first.reset();
    second = std::make_shared<PanGesture>();
    second->stateUpdated.Add([&](PanGesture&) { ++secondReports; });
    gestures.Add(second);
  });
  gestures.Add(first);
  script.Drag({{0, 0}, {100, 0}}, 0.1f);
  Run();
  EXPECT_EQ(firstReports, 1);   // began only: removed before its executing report
  EXPECT_EQ(secondReports, 0);  // added mid-touch: waits for the next press
  ASSERT_TRUE(second);
  EXPECT_EQ(second->state(), GestureState::Possible);
  EXPECT_EQ(gestures.count(), 1);
  script.Drag({{0, 0}, {100, 0}}, 0.1f);
  Run();
  // A fresh press lets the second pan run its full course: began, at least one executing, ended.
  EXPECT_GE(secondReports, 3);
}

TEST_F(GesturesTest, DisablingAPanInProgressCancelsItSilently) {
  auto pan = AddPan();
  script.Press({0, 0});
  script.Move({10, 0});
  Run();
  // Began and the first executing report. The script is idle here but the pointer is still down,
  // as no release has been queued yet.
  ASSERT_EQ(pans.size(), 2u);
  // The cancellation shows in state() alone: neither the further move nor the release may reach
  // the handler.
  pan->enabled = false;
  script.Move({20, 0});
  script.Release();
  Run();
  EXPECT_EQ(pans.size(), 2u);
  EXPECT_EQ(pan->state(), GestureState::Cancelled);
}

TEST(GesturesLifetime, RecognisersOutliveTheirRegistry) {
  auto pan = std::make_shared<PanGesture>();
  {
    // The inner scope destroys the world, and the registry with it, while the test still owns the
    // pan. The pan must then no longer count itself as registered.
    World world;
    world.System<Gestures>().Add(pan);
    EXPECT_TRUE(pan->registered());
  }
  EXPECT_FALSE(pan->registered());
}

}  // namespace
