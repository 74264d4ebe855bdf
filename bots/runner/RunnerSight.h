#pragma once
// What the runner pilot sees of the track: the runner, the pickups, the gates and the obstacles,
// each as the world box its collider fills, recorded while it shows on the screen. Moving
// obstacles repeat their motion; once one has been watched for longer than its cycle, its box
// at a later moment is read from what it did one cycle (or a whole number of cycles) earlier.
// Until then its prediction is the union of every box seen so far (it could be anywhere it has
// been).
#include <deque>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace Brannoc {
class CharacterRun;
}

namespace bots::runner {

// An axis-aligned world box.
struct Box {
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
  bool Overlaps(const Box& o) const {
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1 && z0 < o.z1 && o.z0 < z1;
  }
  void Add(const Box& o);
};

// The world box a collider fills now.
Box WorldBox(const engine::Collider& collider);

// The history of a moving thing's box and the length of the cycle it repeats.
class Motion {
 public:
  struct Sample {
    double t;
    Box box;
  };
  // Adds the box seen at time t (times increase); keeps `keepSeconds` of history.
  void Record(double t, const Box& box, double keepSeconds = 10);
  // Looks for the shortest lag over which the latest stretch of motion repeats what came
  // before; -1 while none is found (too little watched), 0 for a thing that has not moved.
  double FindCycle();
  double cycle() const { return cycle_; }
  // The box expected at time t (t >= the latest sample): from one or more cycles back when the
  // cycle is known, else the union of the boxes seen.
  Box Predict(double t) const;
  bool empty() const { return samples_.empty(); }
  const Box& latest() const { return samples_.back().box; }
  // The union of every box seen.
  const Box& seen() const { return seen_; }
  double span() const { return samples_.empty() ? 0 : samples_.back().t - samples_.front().t; }

 private:
  Box At(double t) const;
  std::deque<Sample> samples_;
  Box seen_;
  double cycle_ = -1;
};

enum class PieceKind { Gain, Loss, Obstacle };

struct Piece {
  engine::Ref<engine::Collider> collider;
  PieceKind kind = PieceKind::Obstacle;
  float value = 0;  // the share of the bar it adds (negative: takes)
  Motion motion;
  double cycleCheckedAt = -1e9;
};

// The pieces of the current map and what has been seen of them.
class TrackSight {
 public:
  // Finds the runner and the pieces of the current map; Look records what shows of them.
  void Begin(engine::World& world);
  // Records the pieces that show on screen at the current time.
  void Look(engine::World& world);
  Brannoc::CharacterRun* runner() const { return runner_.get(); }
  std::vector<Piece>& pieces() { return pieces_; }

 private:
  engine::Ref<Brannoc::CharacterRun> runner_;
  std::vector<Piece> pieces_;
};

}  // namespace bots::runner
