/*
 * Turns queued actions into input events over many frames. The public calls check their arguments
 * and append Step objects to steps_; Run, registered as a stage that comes before the event queue
 * is read, works on the front step each frame and uses its Result to decide whether to drop it and
 * whether to go on in the same frame. Timed steps measure from lastActionTime_, the frame of the
 * last pushed event, which Run keeps up to date. Events leave through Context::Push, to the relay
 * when one is set and else to the InputSystem.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Utf8.h"

namespace engine {

namespace {

bool finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

enum class Result {
  Pass,       // finished without using this frame: the next action runs now
  Idle,       // not finished, nothing pushed this frame
  Acted,      // pushed input this frame, not finished
  ActedDone,  // pushed input this frame and finished
};

struct Context {
  InputSystem& input;
  double now;
  double lastActionTime;
  bool ranBefore;
  InputRelay* relay;
  // The single way out for events: a step never calls the InputSystem queue itself, or its events
  // would bypass the relay.
  void Push(InputEventKind kind, Vector2 p = {}, std::string text = {}) {
    if (relay)
      relay->Send({kind, p, std::move(text)});
    else
      input.Push({kind, p, std::move(text)});
  }
};
}  // namespace

// One queued action. Run is called at most once per frame while the step is at the front, until it
// returns Pass or ActedDone; progress between frames is kept in the step itself.
class InputScript::Step {
 public:
  virtual ~Step() = default;
  virtual Result Run(Context& ctx) = 0;
};

namespace {

class EventStep : public InputScript::Step {
 public:
  EventStep(InputEventKind kind, Vector2 p, bool atCurrent = false) : kind_(kind), p_(p), atCurrent_(atCurrent) {}
  Result Run(Context& ctx) override {
    // With atCurrent_ the position is read when the step runs, not when it was queued, so
    // Release() lifts wherever the earlier actions have left the pointer.
    ctx.Push(kind_, atCurrent_ ? ctx.input.position() : p_);
    return Result::ActedDone;
  }

 private:
  InputEventKind kind_;
  Vector2 p_;
  bool atCurrent_;
};

class KeyStep : public InputScript::Step {
 public:
  KeyStep(InputEventKind kind, std::string text = {}) : kind_(kind), text_(std::move(text)) {}
  Result Run(Context& ctx) override {
    ctx.Push(kind_, {}, text_);
    return Result::ActedDone;
  }

 private:
  InputEventKind kind_;
  std::string text_;
};

class WaitStep : public InputScript::Step {
 public:
  explicit WaitStep(double seconds) : seconds_(seconds) {}
  Result Run(Context& ctx) override {
    if (!started_) {
      started_ = true;
      // Counts from the last pushed event rather than from this first call, which comes a frame
      // later; otherwise each wait would last one frame too long. When nothing has been pushed
      // yet, the present frame is the start.
      from_ = ctx.ranBefore ? ctx.lastActionTime : ctx.now;
    }
    // kTimeEpsilon keeps a rounding error in the summed frame times from costing an extra frame. A
    // wait of 0 passes on its first call.
    return ctx.now + kTimeEpsilon >= from_ + seconds_ ? Result::Pass : Result::Idle;
  }

 private:
  double seconds_;
  double from_ = 0;
  bool started_ = false;
};

class WaitFramesStep : public InputScript::Step {
 public:
  explicit WaitFramesStep(int frames) : left_(frames) {}
  Result Run(Context&) override {
    // With left_ = 2 after a press on frame 1, frames 2 and 3 are idle; on frame 4 this passes and
    // the next action runs at once.
    if (left_ <= 0) return Result::Pass;
    --left_;
    return Result::Idle;
  }

 private:
  int left_;
};

class PathStep : public InputScript::Step {
 public:
  PathStep(std::vector<Vector2> path, double seconds) : path_(std::move(path)), seconds_(seconds) {}
  Result Run(Context& ctx) override {
    if (!started_) {
      started_ = true;
      // Fixed on the first call, because Run moves lastActionTime_ forward with every move this
      // step pushes. In a Drag it is the time of the press: pressed at 10.0 with 1 second to go,
      // the frame at 10.25 moves to fraction 0.25.
      from_ = ctx.ranBefore ? ctx.lastActionTime : ctx.now;
    }
    double t = ctx.now - from_;
    // A duration of 0 skips the division and goes straight to the end of the path.
    double f = seconds_ > 0 ? std::min(1.0, t / seconds_) : 1.0;
    // Snaps a fraction just short of 1 to exactly 1, so that the last move lands on the end point
    // and the step finishes on this frame.
    if (f + kTimeEpsilon >= 1.0) f = 1.0;
    ctx.Push(InputEventKind::PointerMove, InputScript::PointAlong(path_, static_cast<float>(f)));
    return f >= 1.0 ? Result::ActedDone : Result::Acted;
  }

 private:
  std::vector<Vector2> path_;
  double seconds_;
  double from_ = 0;
  bool started_ = false;
};

bool validPath(const std::vector<Vector2>& path, float seconds, const char* what) {
  if (path.empty()) {
    Log::Error(Str("InputScript: ", what, " with an empty path; skipped"));
    return false;
  }
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::Error(Str("InputScript: ", what, " needs a finite duration >= 0; skipped"));
    return false;
  }
  for (Vector2 p : path)
    if (!finite(p)) {
      Log::Error(Str("InputScript: ", what, " with a non-finite point; skipped"));
      return false;
    }
  return true;
}

bool validPoint(Vector2 p, const char* what) {
  if (finite(p)) return true;
  Log::Error(Str("InputScript: ", what, " at a non-finite position; skipped"));
  return false;
}

}  // namespace

InputScript::InputScript(World& world) : world_(world), input_(world.System<InputSystem>()) {
  // The script stage has a negative order, so events pushed in Run are in the queue before the
  // same frame's ReadQueue.
  input_.AddStage(InputSystem::kScriptStage, [this] { Run(); });
}

// Defined here, where Step is a complete type: destroying the unique_ptrs in steps_ needs its
// destructor, and the header only declares the class.
InputScript::~InputScript() = default;

void InputScript::Add(std::unique_ptr<Step> step) { steps_.push_back(std::move(step)); }

void InputScript::Press(Vector2 p) {
  if (validPoint(p, "Press")) Add(std::make_unique<EventStep>(InputEventKind::PointerDown, p));
}
void InputScript::Move(Vector2 p) {
  if (validPoint(p, "Move")) Add(std::make_unique<EventStep>(InputEventKind::PointerMove, p));
}
void InputScript::Release() { Add(std::make_unique<EventStep>(InputEventKind::PointerUp, Vector2{}, true)); }
void InputScript::Release(Vector2 p) {
  if (validPoint(p, "Release")) Add(std::make_unique<EventStep>(InputEventKind::PointerUp, p));
}

void InputScript::Tap(Vector2 p, float holdSeconds) {
  // Everything is checked before the first step is queued. Left to Press, Wait and Release, a bad
  // hold time would drop only the wait and still queue the touch.
  if (!validPoint(p, "Tap")) return;
  if (!std::isfinite(holdSeconds) || holdSeconds < 0) {
    Log::Error("InputScript: Tap needs a finite hold time >= 0; skipped");
    return;
  }
  Press(p);
  Wait(holdSeconds);
  Release(p);
}

void InputScript::Drag(const std::vector<Vector2>& path, float seconds) {
  // Checked as a whole first, so a bad path or duration cannot leave a press in the queue without
  // its move and release.
  if (!validPath(path, seconds, "Drag")) return;
  Press(path.front());
  Add(std::make_unique<PathStep>(path, seconds));
  Release(path.back());
}

void InputScript::MoveAlong(const std::vector<Vector2>& path, float seconds) {
  if (!validPath(path, seconds, "MoveAlong")) return;
  Add(std::make_unique<PathStep>(path, seconds));
}

void InputScript::Type(const std::string& text) {
  bool valid = true;
  std::vector<std::string> points = utf8::Split(text, &valid);
  if (!valid) Log::Error("InputScript: Type given malformed UTF-8; the bad bytes are skipped");
  // One step per code point, since each KeyStep uses up a frame. The text points that are well
  // formed are still typed when others are skipped.
  for (auto& cp : points) Add(std::make_unique<KeyStep>(InputEventKind::Text, cp));
}

void InputScript::Backspace(int count) {
  for (int i = 0; i < count; ++i) Add(std::make_unique<KeyStep>(InputEventKind::Backspace));
}

void InputScript::Submit() { Add(std::make_unique<KeyStep>(InputEventKind::Submit)); }

void InputScript::Wait(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::Error("InputScript: Wait needs a finite time >= 0; skipped");
    return;
  }
  Add(std::make_unique<WaitStep>(seconds));
}

void InputScript::WaitFrames(int frames) {
  if (frames > 0) Add(std::make_unique<WaitFramesStep>(frames));
}

void InputScript::Clear() { steps_.clear(); }

void InputScript::Run() {
  if (relay_ && relay_->Busy()) return;  // the last event has not come back yet
  Context ctx{input_, world_.unscaledTime(), lastActionTime_, ranBefore_, relay_};
  // Goes on within the frame only past steps that return Pass, so at most one event is pushed per
  // frame. Tap with hold 0: frame 1 presses and stops; on frame 2 the wait passes and the release
  // follows at once.
  while (!steps_.empty()) {
    Result r = steps_.front()->Run(ctx);
    if (r == Result::Pass) {
      steps_.pop_front();
      continue;
    }
    // Only a pushed event moves the reference time; Pass and Idle leave it, so a wait does not
    // restart its own clock.
    if (r == Result::Acted || r == Result::ActedDone) {
      lastActionTime_ = ctx.now;
      ranBefore_ = true;
    }
    if (r == Result::ActedDone) steps_.pop_front();
    break;
  }
}

// Walks the segments, taking each length off the distance still wanted. For (0,0), (10,0), (10,30)
// and fraction 0.5 the total is 40 and 20 is wanted; the first segment leaves 10, and 10/30 of the
// second gives (10,10).
Vector2 InputScript::PointAlong(const std::vector<Vector2>& path, float fraction) {
  if (path.empty()) return {};
  float total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += Vector2::Distance(path[i - 1], path[i]);
  // Written as a negation so that a NaN total also ends here, along with a single point or a path
  // of coinciding points.
  if (!(total > 0) || !std::isfinite(fraction)) return path.front();
  if (fraction >= 1) return path.back();
  float want = std::max(0.0f, fraction) * total;
  for (size_t i = 1; i < path.size(); ++i) {
    float seg = Vector2::Distance(path[i - 1], path[i]);
    // The seg > 0 test avoids 0/0 when the path starts with two equal points and the wanted
    // distance is 0.
    if (want <= seg && seg > 0) return path[i - 1] + (path[i] - path[i - 1]) * (want / seg);
    want -= seg;
  }
  // Reached when rounding leaves a little distance over after the last segment.
  return path.back();
}

}  // namespace engine
