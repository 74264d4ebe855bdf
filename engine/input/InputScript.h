#pragma once
// InputScript: scripted touches and typing for bots and tests, fed frame by frame into the
// world's input queue (the same queue the window and web front ends fill), so scripted input
// goes through exactly the path real input takes.
//
//   auto& script = world.System<InputScript>();
//   script.Tap(UiQuery::ScreenCenter(button));
//   world.StepUntil([&] { return script.IsIdle(); }, 5);
//
// Actions are queued and run one after the other, in the input phase of each frame (before the
// queue is read), each on its own frames:
// - Press, Move, Release, each Backspace and Submit push one event on one frame.
// - Type pushes one code point per frame (a keyboard types characters one at a time).
// - Wait(s) pushes nothing; the next action runs on the first frame at least `s` seconds of
//   unscaled time after the frame of the previous action (at once when nothing ran before).
//   WaitFrames(n) lets n frames pass without input.
// - Tap(p, hold) = Press(p), Wait(hold), Release(p): with hold 0 the release comes on the frame
//   after the press.
// - Drag(path, seconds): presses at path[0]; then every frame moves to the point at fraction
//   min(t / seconds, 1) of the path's length, t = unscaled time since the press, until the last
//   point is reached (one move per frame, the last exactly at the end; with 0 seconds one move
//   to the end); then releases there on the next frame. MoveAlong does the same without the
//   press and the release, with t counted from the previous action's frame.
// Positions are screen pixels (origin bottom-left). A malformed action (empty path, non-finite
// point or duration) is logged and skipped. IsIdle() is true once every queued action has run.
//
// Relaying. A front end that plays scripted input through the device's own input (the browser
// test: the page hands each event to the test, which performs it on the browser's touch screen
// and keyboard, so it comes back through the page's real input path) sets a relay. Each event
// then goes to relay->Send instead of the input queue, and while relay->Busy() (sent events
// have not come back yet) the script runs no action and IsIdle() is false, so a bot waiting for
// an idle script sees the game after its input, as it does without a relay.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Vector.h"

namespace engine {

class InputSystem;

class InputRelay {
 public:
  virtual ~InputRelay() = default;
  virtual void Send(const InputEvent& event) = 0;
  virtual bool Busy() const = 0;
};

class InputScript : public Subsystem {
 public:
  explicit InputScript(World& world);
  ~InputScript() override;

  void Press(Vector2 position);
  void Move(Vector2 position);
  // Releases where the pointer is now.
  void Release();
  void Release(Vector2 position);
  void Tap(Vector2 position, float holdSeconds = 0);
  void Drag(const std::vector<Vector2>& path, float seconds);
  void MoveAlong(const std::vector<Vector2>& path, float seconds);
  void Type(const std::string& utf8);
  void Backspace(int count = 1);
  void Submit();
  void Wait(float seconds);
  void WaitFrames(int frames);

  bool IsIdle() const { return steps_.empty() && !(relay_ && relay_->Busy()); }
  int pendingActions() const { return static_cast<int>(steps_.size()); }
  // Drops every queued action (a press in progress stays pressed).
  void Clear();
  // Sends events to `relay` (borrowed; nullptr: back to the input queue). See "Relaying" above.
  void SetRelay(InputRelay* relay) { relay_ = relay; }

  // The point at `fraction` (0..1) of a polyline's length (the first point for a path of zero
  // length). Exposed for bots that plan their own paths.
  static Vector2 PointAlong(const std::vector<Vector2>& path, float fraction);

  class Step;

 private:
  void Run();
  void Add(std::unique_ptr<Step> step);

  World& world_;
  InputSystem& input_;
  std::deque<std::unique_ptr<Step>> steps_;
  double lastActionTime_ = 0;
  bool ranBefore_ = false;
  InputRelay* relay_ = nullptr;
};

}  // namespace engine
