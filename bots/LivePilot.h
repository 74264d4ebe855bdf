#pragma once
// LivePilot: the bots playing a game that runs in real time on a front end (the web page's
// browser test), one frame at a time, where Autoplay steps the world itself. Each Tick (once per
// frame, after the world's step) lets the menu pilot tap play at Home and the mode's pilot play
// while the level is on. At the win or lose menu it waits until Continue() is called (the test
// looks at the menu first), then taps next or retry once.
#include <memory>
#include <string>

#include "bots/Pilot.h"
#include "engine/core/World.h"

namespace bots {

class LivePilot {
 public:
  explicit LivePilot(engine::World& world);
  ~LivePilot();
  void Tick();
  // Leave the win or lose menu now on screen (next or retry).
  void Continue() { continueAsked_ = true; }
  // The mode whose level is played ("" when none is on).
  const std::string& mode() const { return mode_; }

 private:
  engine::World& world_;
  std::unique_ptr<Pilot> pilot_;
  std::string mode_;
  bool playing_ = false;
  bool continueAsked_ = false;
};

}  // namespace bots
