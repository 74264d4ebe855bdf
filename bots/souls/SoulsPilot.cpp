#include "bots/souls/SoulsPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace bots {

namespace souls {
namespace {

// The finger stays within this share of the screen from each side; it lifts and takes hold again
// at its resting place when a drag would leave that frame.
constexpr float kFingerMargin = 0.1f;
constexpr float kFingerHeight = 0.4f;
// A demon this much nearer (units) than the one aimed at takes its place; among demons this near
// to each other the fuller bar goes first.
constexpr float kSwitchTarget = 2.0f;
constexpr float kAsNear = 1.5f;
// The share of the remaining angle turned in one frame (less than all of it, so the view settles
// without overshooting when the turn per pixel is not quite as expected).
constexpr float kGain = 0.85f;
// Souls watched at once, for how long at most (seconds), and the share of the angle a soul
// passed off its choice that the next shots lead by.
constexpr size_t kWatchedSouls = 24;
constexpr double kWatchSeconds = 4;
constexpr float kLearn = 0.3f;
// A soul within this distance of its choice has reached it. The lead is kept within these bounds
// (degrees per unit of distance, degrees), and grows by kShortLead for a soul that fell short.
constexpr float kHitRadius = 1.0f;
constexpr float kMaxLeadPerUnit = 0.8f;
constexpr float kMaxLeadYaw = 5.0f;
constexpr float kShortLead = 0.01f;

struct Angles {
  float yaw = 0;    // degrees to the right of the view's centre
  float pitch = 0;  // degrees above it
};

// Where `p` lies from the centre of the main camera's view.
Angles FromCentre(const engine::Vector3& p) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {};
  engine::Vector3 l = cam->transform()->InverseTransformDirection(p - cam->transform()->position());
  Angles a;
  a.yaw = engine::Mathf::Atan2(l.x, l.z) * engine::Mathf::Rad2Deg;
  a.pitch = engine::Mathf::Atan2(l.y, std::sqrt(l.x * l.x + l.z * l.z)) * engine::Mathf::Rad2Deg;
  return a;
}

// The view's own pitch: degrees above level.
float ViewPitch() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return 0;
  engine::Vector3 f = cam->transform()->forward();
  return engine::Mathf::Atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * engine::Mathf::Rad2Deg;
}

}  // namespace
}  // namespace souls

int SoulsPilot::switchesTried() {
  int n = 0;
  for (const souls::SwitchView& s : sight_.switches()) n += s.spent;
  return n;
}

void SoulsPilot::Begin(engine::World& world) {
  sight_.Begin(world);
  aim_ = Aim::None;
  pressed_ = false;
  jitter_ = 1;
  lookAroundPitch_ = 0;
  sweep_ = 1;
  retryAt_ = -1;
  target_.Reset();
  watched_.clear();
  seen_.clear();
  leadPerUnit_ = leadYaw_ = 0;
  wasOnTarget_ = false;
  lastObject_.Reset();
}

void SoulsPilot::Learn(engine::World& world, bool onTarget, const engine::Vector3& point,
                       const engine::Ref<engine::GameObject>& object) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vector3 eye = cam->transform()->position();
  const double now = world.time();
  // the souls that left since the last look: watched when the view was on its choice then
  seen_.erase(std::remove_if(seen_.begin(), seen_.end(), [](const engine::Ref<engine::GameObject>& r) { return !r; }),
              seen_.end());
  for (const engine::Ref<engine::GameObject>& soul : sight_.souls()) {
    if (std::find(seen_.begin(), seen_.end(), soul) != seen_.end()) continue;
    seen_.push_back(soul);
    if (wasOnTarget_ && lastObject_ && watched_.size() < souls::kWatchedSouls)
      watched_.push_back({soul, lastObject_, lastPoint_, now, soul->transform()->position()});
  }
  wasOnTarget_ = onTarget;
  lastPoint_ = point;
  lastObject_ = object;
  // a watched soul as far as its choice: how far off it passes, as seen from the camera
  for (auto it = watched_.begin(); it != watched_.end();) {
    engine::GameObject* soul = it->soul.get();
    if (!soul || !it->target || now - it->firedAt > souls::kWatchSeconds) {
      it = watched_.erase(it);
      continue;
    }
    const engine::Vector3 at = soul->transform()->position();
    const bool resting = now - it->firedAt > 0.2 && engine::Vector3::Distance(at, it->last) < 0.01f;
    it->last = at;
    const float reach = engine::Vector3::Distance(eye, it->point);
    // one that reaches its choice tells nothing more (a demon's pull bends its way)
    if (engine::Vector3::Distance(at, it->point) <= souls::kHitRadius) {
      it = watched_.erase(it);
      continue;
    }
    if (engine::Vector3::Distance(eye, at) < reach) {
      // one that came to rest short of it dropped too soon: a little more lead
      if (resting) {
        leadPerUnit_ = std::min(leadPerUnit_ + souls::kShortLead, souls::kMaxLeadPerUnit);
        it = watched_.erase(it);
      } else {
        ++it;
      }
      continue;
    }
    souls::Angles passed = souls::FromCentre(at), wanted = souls::FromCentre(it->point);
    if (reach > 1) {
      leadPerUnit_ = std::clamp(leadPerUnit_ - souls::kLearn * (passed.pitch - wanted.pitch) / reach,
                                -souls::kMaxLeadPerUnit, souls::kMaxLeadPerUnit);
      leadYaw_ =
          std::clamp(leadYaw_ - souls::kLearn * (passed.yaw - wanted.yaw), -souls::kMaxLeadYaw, souls::kMaxLeadYaw);
    }
    it = watched_.erase(it);
  }
}

void SoulsPilot::Drag(engine::InputScript& script, float dx, float dy) {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  engine::Vector2 next{finger_.x + dx, finger_.y + dy};
  if (next.x < w * souls::kFingerMargin || next.x > w * (1 - souls::kFingerMargin) ||
      next.y < h * souls::kFingerMargin || next.y > h * (1 - souls::kFingerMargin)) {
    script.Release();  // take hold again at the resting place on the next frame
    pressed_ = false;
    return;
  }
  finger_ = next;
  script.Move(finger_);
}

void SoulsPilot::Tick(engine::World& world, engine::InputScript& script) {
  if (!script.IsIdle()) return;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (!pressed_) {
    finger_ = {w / 2, h * souls::kFingerHeight};
    script.Press(finger_);
    pressed_ = true;
    return;
  }
  if (style_ == Style::Idle) return;  // a finger held still fires nothing
  sight_.Look(world);
  const float dt = world.deltaTime() > 0 ? world.deltaTime() : 1.0f / 60.0f;

  // The hungriest demon in clear view, keeping to the one aimed at unless another is much nearer.
  souls::DemonView* best = nullptr;
  souls::DemonView* current = nullptr;
  bool blocked = false;
  for (souls::DemonView& d : sight_.demons()) {
    if (d.fed) continue;
    if (d.seenBlocked) blocked = true;
    if (!d.clear) continue;
    if (target_ && d.object.get() == target_.get()) current = &d;
    if (!best || d.distance < best->distance - souls::kAsNear ||
        (d.distance < best->distance + souls::kAsNear && d.hunger > best->hunger + 0.01f))
      best = &d;
  }
  if (current && best != current && best->distance > current->distance - souls::kSwitchTarget) best = current;

  engine::Vector3 point{};
  bool havePoint = false;
  souls::SwitchView* aimedSwitch = nullptr;
  if (best) {
    aim_ = Aim::Demon;
    point = best->aim;
    havePoint = true;
    target_ = best->object;
  } else if (blocked) {
    // a demon shows but something stands in the way: a switch may open it; the nearest to the
    // centre of the view first
    float nearest = 1e30f;
    for (souls::SwitchView& s : sight_.switches()) {
      if (s.spent || !s.onScreen) continue;
      souls::Angles a = souls::FromCentre(s.aim);
      float off = a.yaw * a.yaw + a.pitch * a.pitch;
      if (off < nearest) {
        nearest = off;
        aimedSwitch = &s;
      }
    }
    if (aimedSwitch) {
      aim_ = Aim::Switch;
      point = aimedSwitch->aim;
      havePoint = true;
    } else if (!sight_.switches().empty()) {
      // every switch tried and the way still shut: try them again
      bool all = true;
      for (souls::SwitchView& sw : sight_.switches()) all = all && sw.spent;
      if (all && retryAt_ < 0) retryAt_ = world.time() + kSwitchRetry;  // look elsewhere a while first
      if (all && world.time() >= retryAt_) {
        retryAt_ = -1;
        for (souls::SwitchView& sw : sight_.switches())
          if (!sw.pressed) {
            sw.spent = false;
            sw.aimedFor = 0;
          }
      }
    }
  }
  // a demon out of reach and a switch still to find: look around for it; otherwise the lit
  // indicator shows the way to a hungry demon
  const bool seekSwitch = blocked && retryAt_ < 0 && !sight_.switches().empty();
  if (!havePoint && !seekSwitch && sight_.indicator() != 0) {
    aim_ = Aim::Indicator;
    sweep_ = static_cast<float>(sight_.indicator());
  } else if (!havePoint) {
    aim_ = Aim::LookAround;
  }

  const float s = h / 2688.0f;
  const float pixelsPerDegree = s * s / kDegreesPerPixel;
  float dx = 0, dy = 0;
  bool onTarget = false;
  if (havePoint) {
    souls::Angles a = souls::FromCentre(point);
    engine::Camera* cam = engine::Camera::main();
    const float reach = cam ? engine::Vector3::Distance(cam->transform()->position(), point) : 0;
    a.pitch += leadPerUnit_ * reach;
    a.yaw += leadYaw_;
    onTarget = std::fabs(a.yaw) < kOnTarget && std::fabs(a.pitch) < kOnTarget;
    if (aimedSwitch) {
      if (onTarget) aimedSwitch->aimedFor += dt;
      if (aimedSwitch->aimedFor > kSwitchPatience) aimedSwitch->spent = true;  // give it up
    }
    dx = std::clamp(a.yaw * pixelsPerDegree * souls::kGain, -kMaxStep, kMaxStep);
    dy = std::clamp(a.pitch * pixelsPerDegree * souls::kGain, -kMaxStep, kMaxStep);
  } else if (aim_ == Aim::Indicator) {
    dx = static_cast<float>(sight_.indicator()) * kIndicatorStep;
    dy = std::clamp(-souls::ViewPitch() * pixelsPerDegree * souls::kGain, -kMaxStep, kMaxStep);  // back to level
  } else {
    dx = kLookAroundStep * sweep_;
    dy = std::clamp((lookAroundPitch_ - souls::ViewPitch()) * pixelsPerDegree * souls::kGain, -kMaxStep, kMaxStep);
  }
  Learn(world, onTarget, point,
        aimedSwitch          ? aimedSwitch->object
        : aim_ == Aim::Demon ? target_
                             : engine::Ref<engine::GameObject>());
  // the smallest drag that still fires: a pixel to and fro when the view is where it should be
  if (std::fabs(dx) < 1 && std::fabs(dy) < 1) {
    dx += jitter_;
    jitter_ = -jitter_;
  }
  Drag(script, dx, dy);
}

void RegisterSoulsPilot() {
  RegisterPilot("souls", [] { return std::make_unique<SoulsPilot>(); });
}

}  // namespace bots
