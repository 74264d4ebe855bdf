/*
 * Runs the registered gesture recognisers from a stage of the input system and settles which of
 * them may share a touch. Each run packs the pointer state into one sample and hands it to the
 * recognisers in the order they were added. They answer through Report, which records that a
 * gesture began; MayBegin reads those records, so an earlier recogniser can block a later one
 * within the same frame.
 */
#include "engine/input/Gestures.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

const char* GestureStateName(GestureState s) {
  switch (s) {
    case GestureState::Possible:
      return "Possible";
    case GestureState::Began:
      return "Began";
    case GestureState::Executing:
      return "Executing";
    case GestureState::Ended:
      return "Ended";
    case GestureState::Failed:
      return "Failed";
    case GestureState::Cancelled:
      return "Cancelled";
  }
  return "?";
}

void GestureRecognizer::Reset() {
  state_ = GestureState::Possible;
  beganThisTouch_ = false;
}

void GestureRecognizer::Report(GestureState s) {
  state_ = s;
  // Ended counts too, since a tap can end without Began. The flag is set before handlers run and
  // outlives the release, until the next press or a Reset.
  if (s == GestureState::Began || s == GestureState::Ended) beganThisTouch_ = true;
  if (s == GestureState::Began || s == GestureState::Executing || s == GestureState::Ended) RaiseStateUpdated();
}

bool GestureRecognizer::MayBegin() const { return registry_ && registry_->MayBegin(*this); }

Gestures::Gestures(World& world) : world_(world), input_(world.System<InputSystem>()) {
  input_.AddStage(InputSystem::kGestureStage, [this] { Run(); });
}

Gestures::~Gestures() {
  for (auto& g : list_) g->registry_ = nullptr;
}

Gestures* Gestures::Current() {
  World* w = World::Current();
  return w ? &w->System<Gestures>() : nullptr;
}

void Gestures::Add(std::shared_ptr<GestureRecognizer> gesture) {
  if (!gesture) {
    Log::Error("Gestures: Add with no recogniser; ignored");
    return;
  }
  if (gesture->registry_ == this) return;
  // The by-value shared_ptr keeps the recogniser alive while its former registry drops it.
  if (gesture->registry_) gesture->registry_->Remove(gesture.get());
  gesture->Reset();
  gesture->registry_ = this;
  list_.push_back(std::move(gesture));
}

void Gestures::Remove(GestureRecognizer* gesture) {
  auto it = std::find_if(list_.begin(), list_.end(), [&](const auto& g) { return g.get() == gesture; });
  if (it == list_.end()) return;
  // Keep it alive until the end of this call even if the list held the last reference.
  std::shared_ptr<GestureRecognizer> keep = *it;
  list_.erase(it);
  // A null registry_ makes a Run in progress skip this recogniser, although its snapshot still
  // holds it.
  keep->registry_ = nullptr;
  Cancel(*keep);
}

bool Gestures::Contains(const GestureRecognizer* gesture) const {
  return std::any_of(list_.begin(), list_.end(), [&](const auto& g) { return g.get() == gesture; });
}

void Gestures::Clear() {
  auto old = std::move(list_);
  list_.clear();
  for (auto& g : old) {
    g->registry_ = nullptr;
    Cancel(*g);
  }
}

void Gestures::Cancel(GestureRecognizer& g) {
  bool inProgress = g.state() == GestureState::Began || g.state() == GestureState::Executing;
  g.Reset();
  // Reset leaves Possible, so Cancelled must be set after it; an idle gesture just stays Possible.
  if (inProgress) g.SetStateSilently(GestureState::Cancelled);
}

bool Gestures::MayBegin(const GestureRecognizer& g) const {
  for (const auto& other : list_) {
    if (other.get() == &g || !other->beganThisTouch_) continue;
    // One willing side is enough: if a pan without allowSimultaneous has begun, a tap passes only
    // with its own flag set.
    if (!g.allowSimultaneous && !other->allowSimultaneous) return false;
  }
  return true;
}

void Gestures::Run() {
  PointerSample p;
  p.down = input_.down();
  p.held = input_.held();
  p.up = input_.up();
  p.position = input_.position();
  p.pressPosition = input_.pressPosition();
  p.time = world_.unscaledTime();
  p.pressTime = input_.pressTime();
  // Clear every flag before the first Update, or a later recogniser's flag from the previous touch
  // would block an earlier one.
  if (p.down)
    for (auto& g : list_) g->beganThisTouch_ = false;
  // Handlers may add or remove recognisers: work on a snapshot, skip the removed ones.
  std::vector<std::shared_ptr<GestureRecognizer>> snapshot = list_;
  for (auto& g : snapshot) {
    if (g->registry_ != this) continue;
    if (!g->enabled) {
      if (g->state() != GestureState::Cancelled) Cancel(*g);
      continue;
    }
    g->Update(p);
  }
}

}  // namespace engine
