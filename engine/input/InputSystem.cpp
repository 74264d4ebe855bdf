/*
 * Turns a queue of platform events into one pointer and text state per frame. Push only stores an
 * event; Input runs the stages of negative order, which may still push, then ReadQueue, then the
 * remaining stages, which see a state that stays fixed for the rest of the frame. ReadQueue passes
 * positions through Sanitize and leaves events it did not take for later frames.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {}

void InputSystem::Push(const InputEvent& event) { queue_.push_back(event); }

void InputSystem::AddStage(int order, std::function<void()> fn) {
  if (!fn) return;
  // Input is walking stages_ by index and running a function stored in it; an insert now could
  // shift the entries or move the vector's memory under that call.
  if (running_) {  // added from inside a stage (a subsystem made on first use): from next frame
    pendingStages_.push_back({order, std::move(fn)});
    return;
  }
  // upper_bound finds the place after entries of equal order, which keeps them in the order they
  // were added.
  auto at = std::upper_bound(stages_.begin(), stages_.end(), order, [](int o, const Stage& s) { return o < s.order; });
  stages_.insert(at, Stage{order, std::move(fn)});
}

void InputSystem::Input() {
  running_ = true;
  size_t i = 0;
  for (; i < stages_.size() && stages_[i].order < 0; ++i) stages_[i].fn();
  ReadQueue();
  // Continues with the same index, so each stage runs once; order 0 falls in this half, after the
  // queue.
  for (; i < stages_.size(); ++i) stages_[i].fn();
  running_ = false;
  // running_ is already false here, or AddStage would put these stages straight back into
  // pendingStages_.
  std::vector<Stage> added = std::move(pendingStages_);
  pendingStages_.clear();
  for (Stage& s : added) AddStage(s.order, std::move(s.fn));
}

Vector2 InputSystem::Sanitize(Vector2 p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
    Log::Error("Input: non-finite pointer position; the last position is used");
    return position_;
  }
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  Vector2 c{std::clamp(p.x, 0.0f, w), std::clamp(p.y, 0.0f, h)};
  if (c != p && !clampLogged_) {
    clampLogged_ = true;
    Log::Warning(Str("Input: pointer position (", p.x, ", ", p.y, ") is outside the ", Screen::width(), " x ",
                     Screen::height(), " screen; positions are clamped to it (logged once)"));
  }
  return c;
}

void InputSystem::ReadQueue() {
  down_ = up_ = false;
  text_.clear();
  previous_ = position_;
  size_t taken = 0;
  bool transition = false;
  // Stops after a taken down or up. With move, down, up queued, this frame takes the move and the
  // down, and the next frame takes the up.
  while (taken < queue_.size() && !transition) {
    const InputEvent& e = queue_[taken++];
    switch (e.kind) {
      case InputEventKind::PointerMove:
        position_ = Sanitize(e.position);
        break;
      case InputEventKind::PointerDown:
        position_ = Sanitize(e.position);
        if (held_) {
          Log::Warning("Input: pointer down while already down; taken as a move");
          // Leaves only the switch: transition is still false, so reading goes on with the next
          // event.
          break;
        }
        held_ = down_ = transition = true;
        pressPosition_ = position_;
        pressTime_ = world_.unscaledTime();
        break;
      case InputEventKind::PointerUp:
        if (!held_) {
          Log::Warning("Input: pointer up without a press; ignored");
          break;
        }
        position_ = Sanitize(e.position);
        up_ = transition = true;
        held_ = false;
        break;
      case InputEventKind::Text:
        text_.push_back({TextInputKind::Characters, e.text});
        break;
      case InputEventKind::Backspace:
        text_.push_back({TextInputKind::Backspace, {}});
        break;
      case InputEventKind::Submit:
        text_.push_back({TextInputKind::Submit, {}});
        break;
    }
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken));
  // Covers all moves taken this frame, and on a press also the jump from where the pointer last
  // was: from (0,0), a press at (100,50) gives (100,50).
  delta_ = position_ - previous_;
}

}  // namespace engine
