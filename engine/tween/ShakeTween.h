#pragma once
// ShakeTween: jitters a transform's world position around the position it has at start.
//
// The shake is a chain of straight moves between offsets drawn when it starts (from the
// world's seeded generator, so runs with one seed shake alike): about `vibrato` offsets per
// second, each of length `strength` (shrinking linearly to 0 with fadeOut), each pointing
// roughly back from the previous one, turned by up to `randomness` degrees. The first and last
// offsets are 0, so the shake starts and ends exactly at the start position. With snapping the
// offsets are rounded to whole units.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Transform;

class ShakeTween : public Tweener {
 public:
  ShakeTween(Transform* target, float strength, int vibrato, float randomness, bool snapping, bool fadeOut);

  const std::vector<Vector3>& offsets() const { return points_; }

 protected:
  void Startup() override;
  void ApplyAt(int loop, double t) override;

 private:
  Transform* target_;
  float strength_;
  int vibrato_;
  float randomness_;
  bool snapping_;
  bool fadeOut_;
  Vector3 start_;
  std::vector<Vector3> points_;
};

}  // namespace engine
