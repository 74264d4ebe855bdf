#pragma once
// GestureRecognizer: base of the touch gestures (PanGesture, TapGesture) that the gesture
// registry (Gestures.h) feeds with the pointer once per frame, after the UI event system.
//
// States: Possible (watching a touch, or idle), Began, Executing, Ended, Failed (this touch
// can no longer make the gesture), Cancelled (removed or disabled while in progress). Every
// press starts afresh from Possible. Handlers of stateUpdated are called for Began, Executing
// and Ended only; Possible, Failed and Cancelled are internal and never reported.
//
// Exclusivity: a gesture may begin (or, for a tap, end) only if every other registered gesture
// that began during the same touch allows it: either of the two has allowSimultaneous set.
// With allowSimultaneous, a gesture runs at the same time as every other one.
//
// Focus point: the touch position in screen pixels at the last reported update.
#include <memory>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"

namespace engine {

enum class GestureState { Possible, Began, Executing, Ended, Failed, Cancelled };

const char* GestureStateName(GestureState s);

class Gestures;

// What a recogniser sees of the pointer each frame.
struct PointerSample {
  bool down = false;  // went down this frame
  bool held = false;  // is down (false on the release frame)
  bool up = false;    // released this frame
  Vector2 position;
  Vector2 pressPosition;
  double time = 0;       // unscaled seconds
  double pressTime = 0;  // unscaled seconds of the press
};

class GestureRecognizer {
 public:
  virtual ~GestureRecognizer() = default;

  bool allowSimultaneous = false;
  // A disabled recogniser ignores the pointer (a gesture in progress is cancelled).
  bool enabled = true;

  GestureState state() const { return state_; }
  Vector2 focus() const { return focus_; }
  float focusX() const { return focus_.x; }
  float focusY() const { return focus_.y; }
  bool registered() const { return registry_ != nullptr; }

 protected:
  friend class Gestures;
  // Called once per frame with the pointer; reports through Report().
  virtual void Update(const PointerSample& p) = 0;
  // Back to Possible without reporting (new press, removal, disable).
  virtual void Reset();
  // Sets the state and, for Began/Executing/Ended, raises the subclass's stateUpdated.
  void Report(GestureState s);
  void SetStateSilently(GestureState s) { state_ = s; }
  // Whether the registry lets this gesture begin now (see exclusivity above).
  bool MayBegin() const;
  // Called by Report for the reported states.
  virtual void RaiseStateUpdated() = 0;

  Vector2 focus_;

 private:
  GestureState state_ = GestureState::Possible;
  Gestures* registry_ = nullptr;
  bool beganThisTouch_ = false;
};

// Gives each concrete recogniser a typed state-updated callback list.
template <class Self>
class GestureRecognizerOf : public GestureRecognizer {
 public:
  // Handlers receive the recogniser; add and remove at any time (a raise works on a snapshot).
  Event<Self&> stateUpdated;

 protected:
  void RaiseStateUpdated() override { stateUpdated.Raise(static_cast<Self&>(*this)); }
};

}  // namespace engine
