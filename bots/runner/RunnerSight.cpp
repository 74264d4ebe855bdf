#include "bots/runner/RunnerSight.h"

#include <algorithm>
#include <cmath>

#include "bots/View.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/minigames/runner/CharacterRun.h"
#include "game/minigames/runner/Door.h"
#include "game/minigames/runner/PickUp.h"

namespace bots::runner {

namespace {

// Bar share of a number of points (the runner adds points x 4 / 100).
constexpr float kShareOfPoint = 4.0f / 100.0f;
// What one obstacle hit takes from the bar.
constexpr float kHitShare = 0.2f;
// The shortest cycle looked for, and the stretch of motion matched.
constexpr double kMinCycle = 0.4;
constexpr double kMinWindow = 0.5;
constexpr double kMaxWindow = 2.0;
// A stretch shows motion when a side of the box travels this far within it.
constexpr float kMotion = 0.2f;
// Mean distance (largest side difference) under which two stretches are the same motion.
constexpr float kSameMotion = 0.08f;

float SideDistance(const Box& a, const Box& b) {
  float d = std::fabs(a.x0 - b.x0);
  d = std::max(d, std::fabs(a.x1 - b.x1));
  d = std::max(d, std::fabs(a.y0 - b.y0));
  d = std::max(d, std::fabs(a.y1 - b.y1));
  d = std::max(d, std::fabs(a.z0 - b.z0));
  return std::max(d, std::fabs(a.z1 - b.z1));
}

Box Lerp(const Box& a, const Box& b, float f) {
  auto l = [f](float p, float q) { return p + (q - p) * f; };
  return {l(a.x0, b.x0), l(a.x1, b.x1), l(a.y0, b.y0), l(a.y1, b.y1), l(a.z0, b.z0), l(a.z1, b.z1)};
}

}  // namespace

void Box::Add(const Box& o) {
  x0 = std::min(x0, o.x0);
  x1 = std::max(x1, o.x1);
  y0 = std::min(y0, o.y0);
  y1 = std::max(y1, o.y1);
  z0 = std::min(z0, o.z0);
  z1 = std::max(z1, o.z1);
}

Box WorldBox(const engine::Collider& collider) {
  const engine::Transform* t = collider.gameObject()->transform();
  engine::Vector3 s = t->lossyScale();
  engine::ShapeDesc shape = collider.Shape({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  engine::Vector3 half = shape.halfExtents;
  if (shape.kind == engine::ShapeDesc::Kind::Sphere) half = {shape.radius, shape.radius, shape.radius};
  if (shape.kind == engine::ShapeDesc::Kind::Capsule) {
    half = {shape.radius, shape.radius, shape.radius};
    float along = std::max(shape.radius, shape.height / 2);
    (shape.axis == 0 ? half.x : shape.axis == 1 ? half.y : half.z) = along;
  }
  engine::Quaternion q = t->rotation();
  engine::Vector3 c = t->position() + q * shape.center;
  // the box's extent along each world axis: the absolute rotated axes, weighted by the half sizes
  engine::Vector3 ax = q * engine::Vector3{1, 0, 0}, ay = q * engine::Vector3{0, 1, 0},
                  az = q * engine::Vector3{0, 0, 1};
  auto extent = [&](float a, float b, float cc) {
    return std::fabs(a) * half.x + std::fabs(b) * half.y + std::fabs(cc) * half.z;
  };
  float ex = extent(ax.x, ay.x, az.x), ey = extent(ax.y, ay.y, az.y), ez = extent(ax.z, ay.z, az.z);
  return {c.x - ex, c.x + ex, c.y - ey, c.y + ey, c.z - ez, c.z + ez};
}

void Motion::Record(double t, const Box& box, double keepSeconds) {
  if (!samples_.empty() && t <= samples_.back().t) return;
  if (samples_.empty())
    seen_ = box;
  else
    seen_.Add(box);
  samples_.push_back({t, box});
  while (samples_.size() > 2 && samples_.back().t - samples_.front().t > keepSeconds) samples_.pop_front();
}

double Motion::FindCycle() {
  const size_t n = samples_.size();
  if (n < 8) return cycle_;
  const double last = samples_.back().t;
  // the latest stretch: at least kMinWindow, longer until it shows motion
  size_t start = n - 1;
  Box range = samples_.back().box, lo = range;
  auto moved = [&] { return SideDistance(range, lo) > kMotion; };
  while (start > 0 && (last - samples_[start].t < kMinWindow || !moved()) &&
         last - samples_[start - 1].t <= kMaxWindow) {
    --start;
    const Box& b = samples_[start].box;
    range = {std::max(range.x0, b.x0), std::max(range.x1, b.x1), std::max(range.y0, b.y0),
             std::max(range.y1, b.y1), std::max(range.z0, b.z0), std::max(range.z1, b.z1)};
    lo = {std::min(lo.x0, b.x0), std::min(lo.x1, b.x1), std::min(lo.y0, b.y0),
          std::min(lo.y1, b.y1), std::min(lo.z0, b.z0), std::min(lo.z1, b.z1)};
  }
  if (!moved()) {
    // still over the whole stretch: a thing that stands still once it has been watched a while
    if (last - samples_.front().t >= kMaxWindow && SideDistance(seen_, samples_.back().box) <= kMotion) cycle_ = 0;
    return cycle_;
  }
  // the longest stretch compared: as much as the lag leaves of the history, up to kMaxWindow
  size_t longest = start;
  while (longest > 0 && last - samples_[longest - 1].t <= kMaxWindow) --longest;
  // lags in samples: the stretch compared with the one `lag` samples earlier
  double bestErr = 1e30;
  size_t bestLag = 0;
  for (size_t lag = 1; lag + (n - start) <= n; ++lag) {
    if (last - samples_[n - 1 - lag].t < kMinCycle) continue;
    const size_t from = std::min(start, std::max(lag, longest));
    // the mean distance, given up on as soon as it cannot stay within kSameMotion
    const double count = static_cast<double>(n - from), limit = kSameMotion * count;
    double err = 0;
    for (size_t i = from; i < n && err <= limit; ++i) err += SideDistance(samples_[i].box, samples_[i - lag].box);
    err /= count;
    if (err <= kSameMotion && err < bestErr) {
      bestErr = err;
      bestLag = lag;
    } else if (bestLag != 0) {
      break;  // past the first matching lag's best point
    }
  }
  if (bestLag != 0) cycle_ = last - samples_[n - 1 - bestLag].t;
  return cycle_;
}

Box Motion::At(double t) const {
  if (t <= samples_.front().t) return samples_.front().box;
  if (t >= samples_.back().t) return samples_.back().box;
  auto it = std::lower_bound(samples_.begin(), samples_.end(), t, [](const Sample& s, double v) { return s.t < v; });
  const Sample& b = *it;
  const Sample& a = *(it - 1);
  double span = b.t - a.t;
  return Lerp(a.box, b.box, span > 0 ? static_cast<float>((t - a.t) / span) : 0.0f);
}

Box Motion::Predict(double t) const {
  if (samples_.empty()) return {};
  if (cycle_ == 0) return samples_.back().box;
  if (cycle_ < 0) return seen_;
  double back = t;
  while (back > samples_.back().t) back -= cycle_;
  if (back < samples_.front().t) return seen_;
  return At(back);
}

void TrackSight::Begin(engine::World& world) {
  (void)world;
  pieces_.clear();
  runner_.Reset();
  Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get();
  if (!game || !game->map) return;
  engine::GameObject* map = game->map->gameObject();
  runner_.Reset(map->GetComponentInChildren<Brannoc::CharacterRun>());
  for (engine::Collider* c : map->GetComponentsInChildren<engine::Collider>()) {
    engine::GameObject* o = c->gameObject();
    Piece p;
    p.collider.Reset(c);
    if (auto* pickup = o->GetComponent<Brannoc::PickUp>()) {
      p.value = pickup->points * kShareOfPoint;
      p.kind = pickup->points > 0 ? PieceKind::Gain : PieceKind::Loss;
      if (p.kind == PieceKind::Loss) p.value = std::min(p.value, -0.01f);  // nothing gained is a loss
    } else if (auto* door = o->GetComponent<Brannoc::Door>()) {
      p.value = door->points * kShareOfPoint;
      p.kind = p.value > 0 ? PieceKind::Gain : PieceKind::Loss;
    } else if (o->CompareTag("Obstacle")) {
      p.kind = PieceKind::Obstacle;
      p.value = -kHitShare;
    } else {
      continue;
    }
    pieces_.push_back(std::move(p));
  }
}

void TrackSight::Look(engine::World& world) {
  const double now = world.time();
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  for (Piece& p : pieces_) {
    engine::Collider* c = p.collider.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    Box b = WorldBox(*c);
    auto s = View::ScreenPoint({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, (b.z0 + b.z1) / 2});
    if (!s || s->x < 0 || s->y < 0 || s->x > w || s->y > h) continue;
    p.motion.Record(now, b);
  }
}

}  // namespace bots::runner
