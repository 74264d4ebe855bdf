#include "bots/redlight/RedlightPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "game/minigames/redlight/SRPlayer.h"

namespace bots {

void RedlightPilot::Begin(engine::World& world) {
  sight_.Begin(world);
  phase_ = Phase::Running;
  pressed_ = false;
  headForward_ = false;
  headAway_ = false;
  stops_ = 0;
  goes_ = 0;
  done_ = false;
  stillSince_ = world.time();
  lastZ_ = sight_.runner() ? sight_.runner()->transform()->position().z : 0;
  count_.clear();
  tick_ = 0;
  period_ = kCountPeriod;
  redAt_ = -1;
  sentAt_ = -1;
  sent_ = 0;
  lag_ = 0;
  frame_ = 0;
}

void RedlightPilot::Hold(engine::InputScript& script, double now) {
  if (pressed_ || !script.IsIdle()) return;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const engine::Vector2 at{w * kFingerX, h * kFingerY};
  // the pan (and with it the runner's touch-down) begins with the first move after the press
  script.Press(at);
  script.Move({at.x, at.y + kSlide});
  pressed_ = true;
  sentAt_ = now;
  sent_ = 2;
}

void RedlightPilot::Lift(engine::InputScript& script, double now) {
  if (!pressed_) return;
  // its lag is measured from idle only (a touch still on its way delays this one)
  const bool idle = script.IsIdle();
  script.Clear();  // a slide still queued is dropped: the finger lifts as soon as it can
  script.Release();
  pressed_ = false;
  sentAt_ = idle ? now : -1;
  sent_ = 1;
}

void RedlightPilot::ReadCount(double now) {
  const std::string shown = sight_.Count();
  if (shown == count_) return;
  count_ = shown;
  const int k = shown.size() == 1 && shown[0] >= '1' && shown[0] <= '3' ? shown[0] - '0' : 0;
  if (k == 0) return;
  if (k == tick_ + 1 && tick_ > 0) period_ = now - tickAt_;
  tick_ = k;
  tickAt_ = now;
  redAt_ = now + (3 - k) * period_ + kThreeToRed;
}

void RedlightPilot::Stop(engine::InputScript& script, double now) {
  phase_ = Phase::Waiting;
  headAway_ = false;
  redAt_ = -1;
  tick_ = 0;
  ++stops_;
  Lift(script, now);
}

void RedlightPilot::Tick(engine::World& world, engine::InputScript& script) {
  if (done_) return;
  const double now = world.time();
  frame_ = std::max(frame_ * 0.9, static_cast<double>(world.deltaTime()));
  // how long its touches take to land: from queuing them until the script is idle again
  if (sentAt_ >= 0 && script.IsIdle()) {
    lag_ = std::max(lag_, (now - sentAt_) / std::max(sent_, 1));
    sentAt_ = -1;
  }
  // Held, and the runner has not moved for a while: its race is over (the finish, or caught).
  if (Brannoc::SRPlayer* runner = sight_.runner()) {
    const float z = runner->transform()->position().z;
    const float dt = world.deltaTime() > 0 ? world.deltaTime() : 1.0f / 60.0f;
    if (!pressed_ || !script.IsIdle() || std::fabs(z - lastZ_) > kStillSpeed * dt) stillSince_ = now;
    lastZ_ = z;
    if (pressed_ && now - stillSince_ > kOverAfter) {
      Lift(script, now);
      done_ = true;
      return;
    }
  }
  if (style_ == Style::Reckless || !sight_.found()) {
    Hold(script, now);
    return;
  }
  ReadCount(now);
  const bool go = sight_.GoShown();
  const std::optional<float> head = sight_.Head();
  const float turn = head ? std::fabs(*head) : 0;
  if (phase_ == Phase::Running) {
    // the head counts once it has been seen at rest facing the far side (not while it turns back)
    if (!go && turn < 1) headForward_ = true;
    const bool turning = head && headForward_ && !go && turn > kTurning;
    // a lift queued now lands after the lag: too late once the red phase is closer than that
    const bool close = redAt_ >= 0 && redAt_ - now <= lag_ + 2 * frame_ + kSpare;
    if (sight_.StopShown() || turning || close) {
      Stop(script, now);
      return;
    }
    Hold(script, now);
    return;
  }
  if (turn > kTurnedAway) headAway_ = true;
  if (go || (head && headAway_ && turn < kTurningBack)) {
    phase_ = Phase::Running;
    headForward_ = false;
    ++goes_;
    Hold(script, now);
  }
}

void RegisterRedlightPilot() {
  RegisterPilot("redlight", [] { return std::make_unique<RedlightPilot>(); });
}

}  // namespace bots
