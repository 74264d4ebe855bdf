#pragma once
// Touches that land a while after they are made, as on a page whose input goes through the
// browser: each event the input script sends comes back through the input queue `delay` seconds
// later. Call Land() once a frame (e.g. from Autoplay's onFrame).
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

namespace bots::testing {

class LateRelay : public engine::InputRelay {
 public:
  LateRelay(engine::World& world, double delay) : world_(world), delay_(delay) {}
  void Send(const engine::InputEvent& e) override {
    held_.push_back({e, world_.unscaledTime()});
    ++sent_;
  }
  bool Busy() const override { return !held_.empty(); }
  void Land() {
    while (!held_.empty() && world_.unscaledTime() - held_.front().second >= delay_) {
      world_.System<engine::InputSystem>().Push(held_.front().first);
      held_.erase(held_.begin());
    }
  }
  int sent() const { return sent_; }

 private:
  engine::World& world_;
  double delay_;
  std::vector<std::pair<engine::InputEvent, double>> held_;
  int sent_ = 0;
};

}  // namespace bots::testing
