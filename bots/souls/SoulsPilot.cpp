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

int SoulsPilot::switchesHit() {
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
  target_.Reset();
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
    if (d.onScreen && !d.clear) blocked = true;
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
    } else {
      aim_ = Aim::LookAround;
    }
  } else if (sight_.indicator() != 0) {
    aim_ = Aim::Indicator;
  } else {
    aim_ = Aim::LookAround;
  }

  const float s = h / 2688.0f;
  const float pixelsPerDegree = s * s / kDegreesPerPixel;
  float dx = 0, dy = 0;
  if (havePoint) {
    souls::Angles a = souls::FromCentre(point);
    const bool onTarget = std::fabs(a.yaw) < kOnTarget && std::fabs(a.pitch) < kOnTarget;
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
    dx = kLookAroundStep;
    dy = std::clamp((lookAroundPitch_ - souls::ViewPitch()) * pixelsPerDegree * souls::kGain, -kMaxStep, kMaxStep);
  }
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
