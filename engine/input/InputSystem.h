#pragma once
// InputSystem: the pointer and keyboard state of one world, fed by a queue of platform events.
// (`Input` in Input.h is the static facade over the current world's InputSystem.)
//
// One finger. Each frame, in the world's input phase, InputSystem runs its stages in order:
//   1. sources (order < 0): the input script pushes this frame's scripted events;
//   2. the event queue is read (below) into the pointer state and this frame's text input;
//   3. consumers (order > 0): the UI event system (kUiStage), then the gesture recognisers
//      (kGestureStage), so a touch over the UI reaches the gestures in the same frame.
//
// Reading the queue: events are taken in push order until one pointer transition (a down or
// an up) has been taken; the rest waits for the next frame. So a down and an up pushed in the
// same frame give a press on one frame and a release on the next, and every consumer sees
// each transition. Moves before the transition only update the position (the last one wins).
// Text, backspace and submit events taken this frame are kept in order in textInput().
// - A down while the pointer is already down counts as a move; an up while it is up is
//   ignored (both logged).
// - Positions are clamped to the screen ([0, width] x [0, height], from Screen); the first
//   clamp logs one line, later ones are silent. A non-finite position is replaced by the last
//   position (logged).
//
// Pointer state: down() is true on the frame the finger went down, up() on the frame it was
// released, held() from the down frame up to (not including) the up frame. position() keeps
// the last position when no finger is down. delta() is the movement since the previous frame.
//
// The on-screen keyboard: a text field shows it when it takes focus and hides it when it lets
// go; front ends read keyboardVisible() to draw one. Text input arrives through the queue.
#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputEvent.h"

namespace engine {

class InputSystem : public Subsystem {
 public:
  static constexpr int kScriptStage = -100;
  static constexpr int kUiStage = 100;
  static constexpr int kGestureStage = 200;

  explicit InputSystem(World& world);

  // ---- the queue ----
  void Push(const InputEvent& event);
  int pendingEvents() const { return static_cast<int>(queue_.size()); }

  // ---- pointer ----
  bool down() const { return down_; }
  bool held() const { return held_; }
  bool up() const { return up_; }
  Vector2 position() const { return position_; }
  Vector2 delta() const { return delta_; }
  // Where and when (unscaled seconds) the current or last press began.
  Vector2 pressPosition() const { return pressPosition_; }
  double pressTime() const { return pressTime_; }

  // ---- text and keyboard ----
  const std::vector<TextInput>& textInput() const { return text_; }
  void ShowKeyboard() { keyboardVisible_ = true; }
  void HideKeyboard() { keyboardVisible_ = false; }
  bool keyboardVisible() const { return keyboardVisible_; }

  // ---- stages ----
  // Adds `fn` to run every input phase at `order` (see above; equal orders run in the order
  // added). A stage added while the stages run (a subsystem created on first use by a
  // handler) starts with the next frame. Stages live as long as the world.
  void AddStage(int order, std::function<void()> fn);

  World& world() const { return world_; }

  void Input() override;

 private:
  void ReadQueue();
  Vector2 Sanitize(Vector2 p);

  struct Stage {
    int order;
    std::function<void()> fn;
  };
  World& world_;
  std::vector<InputEvent> queue_;
  std::vector<Stage> stages_;
  std::vector<Stage> pendingStages_;
  bool running_ = false;
  std::vector<TextInput> text_;
  Vector2 position_, previous_, delta_, pressPosition_;
  double pressTime_ = 0;
  bool down_ = false, held_ = false, up_ = false;
  bool keyboardVisible_ = false;
  bool clampLogged_ = false;
};

}  // namespace engine
