#include "bots/redlight/RedlightPilot.h"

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
}

void RedlightPilot::Hold(engine::InputScript& script) {
  if (pressed_ || !script.IsIdle()) return;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const engine::Vector2 at{w * kFingerX, h * kFingerY};
  // the pan (and with it the runner's touch-down) begins with the first move after the press
  script.Press(at);
  script.Move({at.x, at.y + kSlide});
  pressed_ = true;
}

void RedlightPilot::Lift(engine::InputScript& script) {
  if (!pressed_) return;
  script.Clear();  // a slide still queued is dropped: the finger lifts on the next frame
  script.Release();
  pressed_ = false;
}

void RedlightPilot::Tick(engine::World& world, engine::InputScript& script) {
  if (done_) return;
  // Held, and the runner has not moved for a while: its race is over (the finish, or caught).
  const double now = world.time();
  if (Brannoc::SRPlayer* runner = sight_.runner()) {
    const float z = runner->transform()->position().z;
    const float dt = world.deltaTime() > 0 ? world.deltaTime() : 1.0f / 60.0f;
    if (!pressed_ || !script.IsIdle() || std::fabs(z - lastZ_) > kStillSpeed * dt) stillSince_ = now;
    lastZ_ = z;
    if (pressed_ && now - stillSince_ > kOverAfter) {
      Lift(script);
      done_ = true;
      return;
    }
  }
  if (style_ == Style::Reckless || !sight_.found()) {
    Hold(script);
    return;
  }
  const bool go = sight_.GoShown();
  const std::optional<float> head = sight_.Head();
  const float turn = head ? std::fabs(*head) : 0;
  if (phase_ == Phase::Running) {
    // the head counts once it has been seen at rest facing the far side (not while it turns back)
    if (!go && turn < 1) headForward_ = true;
    if (sight_.StopShown() || (head && headForward_ && !go && turn > kTurning)) {
      phase_ = Phase::Waiting;
      headAway_ = false;
      ++stops_;
      Lift(script);
      return;
    }
    Hold(script);
    return;
  }
  if (turn > kTurnedAway) headAway_ = true;
  if (go || (head && headAway_ && turn < kTurningBack)) {
    phase_ = Phase::Running;
    headForward_ = false;
    ++goes_;
    Hold(script);
  }
}

void RegisterRedlightPilot() {
  RegisterPilot("redlight", [] { return std::make_unique<RedlightPilot>(); });
}

}  // namespace bots
