/*
 * Steps an animator frame by frame and checks which state it is in, which animation events reach
 * which components and where the curves put the objects. Two controllers written as JSON drive
 * most tests: kHand for transitions and parameters, kWalker for events and layers. A test sets
 * triggers or parameters between steps, and the next step evaluates them, so the order of setting
 * and stepping decides the expected frame. Expected frame numbers assume 60 frames a second, so
 * 0.5 s of a clip is 30 frames. The log and the receivers' total count outlive a single test, so
 * tests clear the log or compare with an earlier count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using animtest::Rig;

namespace {

// Intro plays once, then Idle loops until "Write" sends it to Write, which returns to Idle.
// "Die" reaches Dead from any state.
const char* kHand = R"({
  "kind": "controller",
  "parameters": [{"name": "Write", "type": "trigger"}, {"name": "Die", "type": "trigger"},
                 {"name": "Happy", "type": "bool"}, {"name": "Mood", "type": "int", "default": 1},
                 {"name": "Energy", "type": "float", "default": 0.5}],
  "layers": [{"name": "Base", "defaultState": "Intro", "states": [
      {"name": "Intro", "length": 0.5},
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Write", "length": 0.5},
      {"name": "Dead", "length": 1},
      {"name": "Cheer", "length": 1}],
    "transitions": [
      {"from": "Any", "to": "Dead", "conditions": [{"param": "Die", "mode": "If"}]},
      {"from": "Intro", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "Idle", "to": "Write", "conditions": [{"param": "Write", "mode": "If"}]},
      {"from": "Idle", "to": "Cheer", "hasExitTime": true, "exitTime": 0.5,
       "conditions": [{"param": "Happy", "mode": "If"}, {"param": "Mood", "mode": "Greater", "threshold": 2}]},
      {"from": "Write", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "Cheer", "to": "Idle", "conditions": [{"param": "Energy", "mode": "Less", "threshold": 0.1}]}]}]
})";

// One looping state with a footstep at 0.5 s, a non-looping Close with OnClose at its end.
const char* kWalker = R"({
  "kind": "controller",
  "parameters": [{"name": "Close", "type": "trigger"}, {"name": "Run", "type": "bool"}],
  "layers": [{"name": "Base", "defaultState": "Walk", "states": [
      {"name": "Walk", "length": 1, "loop": true, "events": [{"time": 0.5, "method": "Footstep"}]},
      {"name": "Close", "length": 1, "events": [{"time": 0, "method": "Start"}, {"time": 1, "method": "OnClose"}]},
      {"name": "Closed", "length": 1}],
    "transitions": [
      {"from": "Walk", "to": "Close", "conditions": [{"param": "Close", "mode": "If"}]},
      {"from": "Close", "to": "Closed", "hasExitTime": true, "exitTime": 1}]},
   {"name": "Arms", "weight": 0, "defaultState": "Swing", "states": [
      {"name": "Swing", "length": 1, "loop": true, "events": [{"time": 0.25, "method": "Footstep"}]}]}]
})";

}  // namespace

// A trigger stays set until a transition uses it, and that use clears it. Write is set while Intro
// plays, survives the change to Idle and then fires a single time.
TEST(Animator, TriggerSetTooEarlyWaitsAndIsConsumedOnce) {
  Rig r(kHand);
  r.anim->SetTrigger("Write");  // Intro has no way to Write: the trigger waits
  r.world.StepFrames(20);
  EXPECT_EQ(r.State(), "Intro");
  r.world.StepFrames(11);  // Intro ends at 0.5 s -> Idle, which consumes the trigger next frame
  r.world.StepFrames(1);
  EXPECT_EQ(r.State(), "Write");
  r.world.StepSeconds(0.6);  // back to Idle; nothing left to send it to Write again
  EXPECT_EQ(r.State(), "Idle");
  // Three more seconds in Idle would show a trigger that had not been cleared, since Idle goes to
  // Write with no exit time to wait for.
  r.world.StepSeconds(3);
  EXPECT_EQ(r.State(), "Idle");

  // Set and reset with no step between them, so no evaluation sees the trigger as set.
  r.anim->SetTrigger("Write");
  r.anim->ResetTrigger("Write");
  r.world.StepSeconds(1);
  EXPECT_EQ(r.State(), "Idle");
}

// Dead is reached from Any, which includes Dead itself, so the animator has to skip an any-state
// transition whose target is the current state.
TEST(Animator, AnyStateTransitionsWinAndDoNotReenterTheirTarget) {
  Rig r(kHand);
  r.world.StepSeconds(0.6);
  ASSERT_EQ(r.State(), "Idle");
  r.anim->SetTrigger("Write");
  r.anim->SetTrigger("Die");  // both could fire from Idle: the any-state one comes first
  r.world.StepFrames(1);
  EXPECT_EQ(r.State(), "Dead");
  r.world.StepFrames(30);
  // Dead has played for about half its length here. A restart would drop the normalized time back
  // to near 0, so a larger value afterwards shows that it simply went on.
  float before = r.anim->GetNormalizedTime();
  r.anim->SetTrigger("Die");  // already there: no restart
  r.world.StepFrames(1);
  EXPECT_EQ(r.State(), "Dead");
  EXPECT_GT(r.anim->GetNormalizedTime(), before);
}

// A transition with both an exit time and conditions is taken only on a frame where the clip
// crosses the exit time while the conditions hold. In a looping state that chance comes back once
// per loop.
TEST(Animator, ExitTimeAndConditions) {
  struct Case {
    const char* name;
    float setAt;        // seconds after entering Idle when Happy/Mood become true
    int expectedFrame;  // frame (after entering Idle) of the move to Cheer, -1 for never
    int mood;
  };
  // Idle lasts 1 s and its exit time is 0.5, so crossings fall 30 and 90 frames after entering it.
  // Set at 0.1 s (frame 6), the conditions catch the first; set at 0.7 s (about frame 42), they
  // have missed it and wait for frame 90. Mood must be greater than 2, so 3 passes and 2 does not.
  const Case cases[] = {
      {"true before the exit time: at the crossing", 0.1f, 30, 3},
      {"true after the crossing: at the next loop's", 0.7f, 90, 3},
      {"one condition false: never", 0.1f, -1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(kHand);
    r.world.StepFrames(30);  // Intro -> Idle at frame 30
    ASSERT_EQ(r.State(), "Idle");
    int frame = 0, cheerAt = -1;
    // 150 frames take in the crossings at 30 and 90, enough to tell a late move from none. Cheer
    // is not left again, because its way out needs Energy below 0.1 and the default is 0.5.
    for (; frame < 150 && cheerAt < 0; ++frame) {
      // The parameters change before the step, so the evaluation in that same step already sees
      // them.
      if (frame == static_cast<int>(c.setAt * 60)) {
        r.anim->SetBool("Happy", true);
        r.anim->SetInteger("Mood", c.mood);
      }
      r.world.StepFrames(1);
      // The step just made is number frame + 1 since entering Idle, because frame counts from 0.
      if (r.State() == "Cheer") cheerAt = frame + 1;
    }
    EXPECT_EQ(cheerAt, c.expectedFrame);
  }
}

// Parameters start from the defaults in the JSON and read back what was set. A name the controller
// lacks is ignored without a log entry and reads as false or 0, so callers may set parameters that
// only some controllers have.
TEST(Animator, ParametersRoundTripAndUnknownNamesAreSilentNoOps) {
  Rig r(kHand);
  EXPECT_EQ(r.anim->GetInteger("Mood"), 1);
  EXPECT_FLOAT_EQ(r.anim->GetFloat("Energy"), 0.5f);
  r.anim->SetBool("Happy", true);
  r.anim->SetInteger("Mood", 7);
  r.anim->SetFloat("Energy", 0.25f);
  EXPECT_TRUE(r.anim->GetBool("Happy"));
  EXPECT_EQ(r.anim->GetInteger("Mood"), 7);
  EXPECT_FLOAT_EQ(r.anim->GetFloat("Energy"), 0.25f);

  // Emptied first, so that the check for no entries covers only the calls below.
  Log::Clear();
  r.anim->SetTrigger("scared");
  r.anim->ResetTrigger("run_v2");
  r.anim->SetBool("isbandit", true);
  r.anim->SetInteger("Random", 2);
  r.anim->SetFloat("Speed", 1);
  EXPECT_FALSE(r.anim->GetBool("isbandit"));
  EXPECT_EQ(r.anim->GetInteger("Random"), 0);
  EXPECT_FALSE(r.anim->HasParameter("scared"));
  EXPECT_TRUE(Log::Entries().empty());
  // The ignored calls must not disturb the state machine either: Intro still ends at 0.5 s and
  // gives way to Idle.
  r.world.StepSeconds(0.6);
  EXPECT_EQ(r.State(), "Idle");

  // The wrong type is a programming mistake: logged once, ignored.
  r.anim->SetBool("Mood", true);
  r.anim->SetBool("Mood", false);
  // Two calls of the wrong type leave one entry, and Mood keeps the 7 set earlier.
  EXPECT_EQ(Log::Count(LogLevel::Warning, "'Mood'"), 1);
  EXPECT_EQ(r.anim->GetInteger("Mood"), 7);
}

// Rebind takes effect at once: the state, time, parameters and layer weights are checked before
// another step. Run goes back to false and the Arms layer to its weight of 0 from the JSON.
TEST(Animator, RebindRestoresDefaultStateParametersAndWeights) {
  Rig r(kWalker);
  r.anim->SetBool("Run", true);
  r.anim->SetLayerWeight(1, 1);
  r.anim->SetTrigger("Close");
  r.world.StepSeconds(0.3);
  ASSERT_EQ(r.State(), "Close");
  r.anim->Rebind();
  EXPECT_EQ(r.State(), "Walk");
  EXPECT_EQ(r.anim->GetNormalizedTime(), 0);
  EXPECT_FALSE(r.anim->GetBool("Run"));
  EXPECT_EQ(r.anim->GetLayerWeight(1), 0);
  r.world.StepSeconds(0.3);
  EXPECT_EQ(r.State(), "Walk");  // the consumed trigger is not back either
}

// Events are found by the stretch of time a step covers, not by sampling its end. A step of 2.7 s
// passes 0.5, 1.5 and 2.5, so it fires three footsteps. The Arms layer has a footstep of its own
// at 0.25 s, but its weight is 0 and it adds nothing to these counts.
TEST(Animator, EventsFireAtTheirTimeOncePerLoopAlsoOverLongSteps) {
  struct Case {
    const char* name;
    std::vector<double> steps;  // frame lengths in seconds
    int footsteps;
  };
  // In the last case a step ends exactly on 0.5 s and the next one starts there. The event must
  // belong to just one of the two, or it would fire twice or be lost.
  const Case cases[] = {
      {"frames of 1/60 s over 3 loops", std::vector<double>(180, 1.0 / 60), 3},
      {"one step jumping over the event", {0.3, 0.4}, 1},
      {"one step over three loops", {2.7}, 3},
      {"stopping just before it", {0.49}, 0},
      {"landing on it, then going on", {0.25, 0.25, 0.25}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(kWalker);
    for (double s : c.steps) r.world.Step(s);
    EXPECT_EQ(static_cast<int>(r.receiver->got.size()), c.footsteps);
  }
  Rig timed(kWalker);
  timed.world.StepSeconds(2.5);
  const std::vector<std::string> expected = {"Footstep@30", "Footstep@90", "Footstep@150"};
  EXPECT_EQ(timed.receiver->got, expected);
}

// The end event and the exit to Closed fall on the same frame: Close is entered at frame 11 and
// lasts 60 frames, so both come at 71. The event has to fire although the state is left then.
// Walk's footstep is absent because Walk was left before frame 30.
TEST(Animator, NonLoopingStateFiresItsEndEventOnceEvenWhenLeavingOnIt) {
  Rig r(kWalker);
  r.world.StepFrames(10);
  r.anim->SetTrigger("Close");
  r.world.StepFrames(1);  // enters Close at frame 11: its event at 0 fires at once
  r.world.StepSeconds(3);
  const std::vector<std::string> expected = {"Start@11", "OnClose@71"};
  EXPECT_EQ(r.receiver->got, expected);
  EXPECT_EQ(r.State(), "Closed");
}

// An event is offered to the animator's own object first and then up through its parents, stopping
// at the first object with a component that has the method. Model has only a Bystander at first,
// so Body takes the event and Character gets none.
TEST(Animator, EventsReachTheNearestAncestorThatHasTheMethod) {
  animtest::RegisterTestTypes();
  World world;
  GameObject* root = world.CreateGameObject("Character");
  auto* top = root->AddComponent<animtest::Receiver>();
  GameObject* middle = world.CreateGameObject("Body", root);
  auto* mid = middle->AddComponent<animtest::Receiver>();
  GameObject* model = world.CreateGameObject("Model", middle);
  model->AddComponent<animtest::Bystander>();
  auto* anim = model->AddComponent<Animator>();
  anim->controller = animtest::Controller(kWalker);
  world.StepSeconds(0.6);
  EXPECT_EQ(mid->got.size(), 1u);  // the nearest one only
  EXPECT_TRUE(top->got.empty());

  // Receivers on the animator's own object take it; all of them.
  auto* own1 = model->AddComponent<animtest::Receiver>();
  auto* own2 = model->AddComponent<animtest::Receiver>();
  // Goes from 0.6 s to 1.6 s and so passes one footstep, at 1.5 s. The receivers just added take
  // it, so the target found for the first footstep must not be kept for later ones.
  world.StepSeconds(1);
  EXPECT_EQ(own1->got.size(), 1u);
  EXPECT_EQ(own2->got.size(), 1u);
  EXPECT_EQ(mid->got.size(), 1u);
}

// Both animators share one controller and pass three footsteps each. Those six unanswered events
// give a single warning, which keeps a looping clip from flooding the log.
TEST(Animator, MissingReceiverWarnsOncePerControllerAndMethod) {
  animtest::RegisterTestTypes();
  World world;
  auto controller = animtest::Controller(kWalker);
  Log::Clear();
  for (const char* name : {"a", "b"}) {
    GameObject* g = world.CreateGameObject(name);
    g->AddComponent<animtest::Bystander>();
    g->AddComponent<Animator>()->controller = controller;
  }
  world.StepSeconds(3);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "'Footstep'"), 1);
}

// Three ways of holding an animator must act alike: its time stands still and is not caught up
// afterwards.
TEST(Animator, DisabledOrInactiveAnimatorsHoldAndFireNothing) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode == 0 ? "disabled" : (mode == 1 ? "inactive" : "time scale 0"));
    Rig r(kWalker);
    r.world.StepFrames(10);
    if (mode == 0) r.anim->set_enabled(false);
    if (mode == 1) r.go->SetActive(false);
    if (mode == 2) r.world.set_timeScale(0);
    r.world.StepSeconds(2);
    EXPECT_TRUE(r.receiver->got.empty());
    EXPECT_NEAR(r.anim->GetNormalizedTime(), 10.0f / 60, 1e-4f);
    if (mode == 0) r.anim->set_enabled(true);
    if (mode == 1) r.go->SetActive(true);
    if (mode == 2) r.world.set_timeScale(1);
    // 10 frames before the hold and 20 after it reach frame 30 of the clip, where the footstep is.
    // Counting the held 2 s as well would move the clip past that point and change the count.
    r.world.StepFrames(20);  // resumes where it stood
    EXPECT_EQ(r.receiver->got.size(), 1u);
  }
}

// Speed multiplies the clip's time, so at speed 2 the event at 0.5 s comes at frame 15 instead of
// 30.
TEST(Animator, SpeedScalesTimeAndLayerWeightGatesEvents) {
  Rig r(kWalker);
  r.anim->speed = 2;
  r.world.StepFrames(15);  // 0.5 s of animation
  ASSERT_EQ(r.receiver->got.size(), 1u);
  EXPECT_EQ(r.receiver->got[0], "Footstep@15");

  Rig w(kWalker);
  w.anim->SetLayerWeight(1, 1);  // the Arms layer now fires its own footstep at 0.25 s
  w.world.StepFrames(31);
  const std::vector<std::string> expected = {"Footstep@15", "Footstep@30"};
  EXPECT_EQ(w.receiver->got, expected);
  Log::Clear();
  // The controller has only layers 0 and 1. Setting a weight on another index logs a message, and
  // asking for its state gives an empty name.
  w.anim->SetLayerWeight(5, 1);
  EXPECT_TRUE(Log::Contains("no layer 5"));
  EXPECT_EQ(w.anim->GetCurrentStateName(5), "");
}

// A handler may destroy the object whose event is being delivered. Delivery must then stop before
// the next component, and the animator must leave its system.
TEST(Animator, AnEventHandlerDestroyingTheAnimatorEndsTheEvaluation) {
  animtest::RegisterTestTypes();
  struct Killer : public Component {
    void Footstep() { Destroy(gameObject()); }
  };
  TypeRegistry::Instance().Component<Killer>("AnimTestKiller").Method("Footstep", &Killer::Footstep);
  World world;
  GameObject* g = world.CreateGameObject("doomed");
  g->AddComponent<Killer>();
  g->AddComponent<animtest::Receiver>();  // same event, after the killer: never reached
  g->AddComponent<Animator>()->controller = animtest::Controller(kWalker);
  Ref<GameObject> handle(g);
  // The shared total is compared because the receiver is destroyed with its object, so its own
  // list cannot be read afterwards.
  int before = animtest::Receiver::total;
  world.StepSeconds(2);
  EXPECT_FALSE(handle);
  EXPECT_EQ(animtest::Receiver::total, before);
  EXPECT_EQ(world.System<AnimatorSystem>().Count(), 0);
}

// A curve's path names a child of the animated object, and an empty path means the object itself.
// During a cross-fade both states are sampled and their values mixed.
TEST(Animator, CurvesMoveTheChildAndCrossFade) {
  const char* json = R"({
    "kind": "controller", "parameters": [{"name": "Lift", "type": "trigger"}],
    "layers": [{"name": "Base", "defaultState": "Rest", "states": [
        {"name": "Rest", "length": 1, "loop": true,
         "curves": [{"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
        {"name": "Lift", "length": 1,
         "curves": [{"path": "Arm", "property": "position",
                     "keys": [{"time": 0, "value": [0, 2, 0]}, {"time": 1, "value": [0, 4, 0]}]},
                    {"path": "", "property": "euler", "keys": [{"time": 0, "value": [0, 90, 0]}]}]}],
      "transitions": [{"from": "Rest", "to": "Lift", "duration": 0.5,
                       "conditions": [{"param": "Lift", "mode": "If"}]}]}]
  })";
  Rig r(json);
  // Arm is created after the controller is assigned but before the first step, and the curves
  // still find it.
  Transform* arm = r.world.CreateGameObject("Arm", r.go)->transform();
  r.world.StepFrames(5);
  EXPECT_EQ(arm->localPosition(), Vector3(0, 0, 0));
  r.anim->SetTrigger("Lift");
  r.world.StepFrames(1);
  EXPECT_TRUE(r.anim->IsInTransition());
  // Lift has played 0.25 s of its climb from 2 to 4, which gives 2.5. The fade is 0.25 s into its
  // 0.5 s, so half of that is mixed with Rest's 0, giving 1.25.
  r.world.StepFrames(15);  // a half of the cross-fade: half way from Rest (0) to Lift (2.5)
  EXPECT_NEAR(arm->localPosition().y, 1.25f, 0.01f);
  r.world.StepFrames(45);  // Lift at 1 s: its last key
  EXPECT_FALSE(r.anim->IsInTransition());
  EXPECT_NEAR(arm->localPosition().y, 4, 1e-4f);
  EXPECT_LT(Quaternion::Angle(r.go->transform()->localRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
}
