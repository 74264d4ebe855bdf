#pragma once
// Gestures: the gesture registry of a world. Registered recognisers get the pointer once per
// frame, in registration order, in the input phase after the UI event system (a touch over the
// user interface reaches them too).
//
// - Add and Remove are safe at any time, also from a recogniser's own handler: a recogniser
//   removed during the frame gets no further update; one added during a touch starts with the
//   next press. Removing (or disabling) a recogniser stops it without a report: Cancelled
//   when it was in progress, else Possible. Adding one that is already registered does
//   nothing; adding one registered with another world's registry moves it here.
// - The registry shares ownership of its recognisers; gameplay keeps its own shared_ptr.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/GestureRecognizer.h"

namespace engine {

class InputSystem;

class Gestures : public Subsystem {
 public:
  explicit Gestures(World& world);
  ~Gestures() override;

  // The current world's registry (created on first use), or nullptr without a current world.
  static Gestures* Current();

  void Add(std::shared_ptr<GestureRecognizer> gesture);
  void Remove(GestureRecognizer* gesture);
  void Remove(const std::shared_ptr<GestureRecognizer>& gesture) { Remove(gesture.get()); }
  bool Contains(const GestureRecognizer* gesture) const;
  int count() const { return static_cast<int>(list_.size()); }
  void Clear();

 private:
  friend class GestureRecognizer;
  void Run();
  bool MayBegin(const GestureRecognizer& g) const;
  // Stops `g` without a report (Cancelled when it was in progress, else Possible).
  static void Cancel(GestureRecognizer& g);

  World& world_;
  InputSystem& input_;
  std::vector<std::shared_ptr<GestureRecognizer>> list_;
};

}  // namespace engine
