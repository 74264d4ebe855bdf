#pragma once
// What the notebook pilot sees of a level: the floating name labels in view (their text and
// where they are on the screen and in the scene), whether each one is coming closer, and the
// notebook's buttons that are on screen.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class Canvas;
}  // namespace engine

namespace Brannoc {
class Book;
class BookKeyboard;
}  // namespace Brannoc

namespace bots {

struct SeenLabel {
  const engine::Canvas* canvas = nullptr;  // identity of the person the label floats over
  std::string text;
  engine::Vector2 screen;
  engine::Vector3 position;
  bool approaching = false;  // came closer to the player since it was first seen
};

class NotebookSight {
 public:
  // Forgets every label (a new level).
  void Reset();
  // Looks at the screen now: the labels in view, nearest to the screen's vertical centre line
  // first. `time` is game time (for how long a label has been watched).
  void Look(engine::World& world, double time);

  const std::vector<SeenLabel>& labels() const { return labels_; }
  // Seconds since the first label was seen (0 before).
  double watched(double time) const { return firstSeen_ < 0 ? 0 : time - firstSeen_; }

  // The notebook and its keyboard of the current level (nullptr when none).
  static Brannoc::Book* FindBook(engine::World& world);
  static Brannoc::BookKeyboard* FindKeyboard(engine::World& world);

 private:
  struct Track {
    engine::Ref<engine::Canvas> canvas;
    float firstDistance = 0;
  };
  std::vector<SeenLabel> labels_;
  std::map<const engine::Canvas*, Track> tracks_;
  double firstSeen_ = -1;
};

}  // namespace bots
