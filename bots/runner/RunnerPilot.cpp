#include "bots/runner/RunnerPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "game/minigames/runner/CharacterRun.h"

namespace bots {

namespace {

// The runner's trigger volume (half width, height, half depth), as the runner template sets it.
constexpr float kHalfWidth = 0.45f;
constexpr float kHeight = 1.8f;
constexpr float kHalfDepth = 0.35f;
// Room kept from the obstacles and the other pieces it shuns; what it seeks it aims a little inside.
constexpr float kObstacleRoom = 0.25f;
constexpr float kShunRoom = 0.15f;
constexpr float kSeekRoom = -0.15f;
// Seconds of clearance kept before and after an obstacle's expected passage, and the share of an
// obstacle's weight that passing anywhere it has been seen costs.
constexpr float kTimeRoom = 0.12f;
constexpr float kRiskShare = 0.15f;
// The lateral positions it considers.
constexpr float kEdge = 4.7f;
constexpr float kStep = 0.2f;
// Time step of the look along the way, and how often an obstacle's cycle is looked for again.
constexpr double kLookStep = 1.0 / 60.0;
// (often while it is unknown).
constexpr double kCycleSearch = 0.1;
constexpr double kCycleRecheck = 1.0;
// The slowest the runner runs (its base speed).
constexpr float kMinSpeed = 8;
// The finger stays within this share of the screen's width from either side; it lifts and
// takes hold again at the centre when a move would leave it.
constexpr float kFingerMargin = 0.08f;
constexpr float kFingerHeight = 0.25f;

// Nearer pieces count more: what is met now outweighs what is met a second later about threefold.
float Weight(double t) { return engine::Mathf::Exp(static_cast<float>(-t / 0.9)); }

}  // namespace

void RunnerPilot::Begin(engine::World& world) {
  sight_.Begin(world);
  target_ = 0;
  pressed_ = false;
  done_ = false;
  begun_ = world.time();
  lastT_ = -1;
  speed_ = 0;
  movedAt_ = world.time();
  movedZ_ = sight_.runner() ? sight_.runner()->transform()->position().z : 0;
}

float RunnerPilot::Plan(double now, float x, float z, float speed) {
  struct Ahead {
    runner::Piece* piece;
    double t0, t1;
    float weight;
    float room;
  };
  std::vector<Ahead> ahead;
  const float reach = z + speed * kHorizon;
  for (runner::Piece& p : sight_.pieces()) {
    if (p.motion.empty()) continue;
    if (!p.collider || !p.collider->isActiveAndEnabled()) continue;  // taken, or gone
    // everywhere it has been seen: a mover's stretch of track, a spinning pickup's turn
    const runner::Box& b = p.motion.seen();
    if (b.z1 + kHalfDepth < z || b.z0 - kHalfDepth > reach) continue;
    const double recheck = p.motion.cycle() < 0 ? kCycleSearch : kCycleRecheck;
    if (p.kind == runner::PieceKind::Obstacle && now - p.cycleCheckedAt > recheck) {
      p.motion.FindCycle();
      p.cycleCheckedAt = now;
    }
    Ahead a;
    a.piece = &p;
    a.t0 = std::max(0.0, static_cast<double>((b.z0 - kHalfDepth - z) / speed));
    a.t1 = static_cast<double>((b.z1 + kHalfDepth - z) / speed);
    a.weight = p.kind == runner::PieceKind::Obstacle ? goals_.obstacle
               : p.kind == runner::PieceKind::Gain   ? goals_.gain * p.value
                                                     : goals_.loss * p.value;
    // room from what it shuns, a little inside what it seeks
    a.room = a.weight > 0 ? kSeekRoom : p.kind == runner::PieceKind::Obstacle ? kObstacleRoom : kShunRoom;
    ahead.push_back(a);
  }
  // the boxes each piece is expected to fill along its window, shared by every candidate
  struct Look {
    double t;
    runner::Box box;
  };
  std::vector<std::vector<Look>> looks(ahead.size());
  for (size_t i = 0; i < ahead.size(); ++i) {
    const Ahead& a = ahead[i];
    const double early = a.piece->kind == runner::PieceKind::Obstacle ? kTimeRoom : 0;
    for (double t = std::max(0.0, a.t0 - early); t <= a.t1 + early + 1e-9; t += kLookStep)
      looks[i].push_back({t, a.piece->kind == runner::PieceKind::Obstacle ? a.piece->motion.Predict(now + t)
                                                                          : a.piece->motion.seen()});
  }
  float best = x, bestScore = -1e30f;
  for (float c = -kEdge; c <= kEdge + 1e-4f; c += kStep) {
    float score = -0.02f * std::fabs(c - x) - 0.03f * std::fabs(c - target_);
    for (size_t i = 0; i < ahead.size(); ++i) {
      const Ahead& a = ahead[i];
      const bool obstacle = a.piece->kind == runner::PieceKind::Obstacle;
      // an obstacle is kept clear of for a moment more on either side of its expected time
      const float depth = kHalfDepth + (obstacle ? speed * kTimeRoom : 0.0f);
      bool met = false, near = false;
      for (const Look& l : looks[i]) {
        float p = x + std::clamp(c - x, -kPlanLateralSpeed * static_cast<float>(l.t),
                                 kPlanLateralSpeed * static_cast<float>(l.t));
        float along = z + speed * static_cast<float>(l.t);
        float half = kHalfWidth + a.room;
        runner::Box me{p - half, p + half, 0, kHeight + std::max(a.room, 0.0f), along - depth, along + depth};
        if (!met && me.Overlaps(l.box)) {
          score += a.weight * Weight(l.t);
          met = true;
        }
        // passing where a mover may be at another moment is a risk of its own
        if (obstacle && !near && me.Overlaps(a.piece->motion.seen())) {
          score += a.weight * kRiskShare * Weight(l.t);
          near = true;
        }
        if (met && (near || !obstacle)) break;
      }
    }
    if (score > bestScore + 1e-5f ||
        (std::fabs(score - bestScore) <= 1e-5f && std::fabs(c - x) < std::fabs(best - x))) {
      bestScore = score;
      best = c;
    }
  }
  return best;
}

void RunnerPilot::Tick(engine::World& world, engine::InputScript& script) {
  Brannoc::CharacterRun* run = sight_.runner();
  if (!run) return;
  const double now = world.time();
  sight_.Look(world);
  engine::Vector3 at = run->transform()->position();
  if (lastT_ >= 0 && now > lastT_) {
    float v = static_cast<float>((at.z - lastZ_) / (now - lastT_));
    speed_ = speed_ <= 0 ? v : speed_ + (v - speed_) * 0.2f;
  }
  lastT_ = now;
  lastZ_ = at.z;
  if (at.z > movedZ_ + 0.01f) {
    movedAt_ = now;
    movedZ_ = at.z;
  }
  if (done_ || !script.IsIdle()) return;

  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // The runner has stopped (the end line, or its bar ran out): lift the finger.
  if (now - begun_ > 0.5 && now - movedAt_ > 0.25) {
    if (pressed_) script.Release();
    pressed_ = false;
    done_ = true;
    return;
  }
  if (!pressed_) {
    fingerX_ = w / 2;
    script.Press({fingerX_, h * kFingerHeight});
    pressed_ = true;
    return;
  }
  target_ = Plan(now, at.x, at.z, std::max(speed_, kMinSpeed));
  // One frame's lateral move, turned into finger pixels: the runner moves by frame time x pixels
  // / (screen height / 2688) x its pan speed.
  float dt = world.deltaTime() > 0 ? world.deltaTime() : 1.0f / 60.0f;
  float step = std::clamp(target_ - at.x, -kDriveLateralSpeed * dt, kDriveLateralSpeed * dt);
  float scale = h / 2688.0f;
  float px = step * scale / (dt * Brannoc::CharacterRun::PAN_SPEED);
  if (std::fabs(px) < 0.5f) return;
  float next = fingerX_ + px;
  if (next < w * kFingerMargin || next > w * (1 - kFingerMargin)) {
    script.Release();  // take hold again at the centre on the next frame
    pressed_ = false;
    return;
  }
  fingerX_ = next;
  script.Move({fingerX_, h * kFingerHeight});
}

void RegisterRunnerPilot() {
  RegisterPilot("runner", [] { return std::make_unique<RunnerPilot>(); });
}

}  // namespace bots
