#pragma once
// MenuPilot: taps the menu buttons a player would: play on the home menu, next on the win menu,
// retry on the lose menu, at their screen positions. While a full-screen ad is on screen it
// waits, as a player must.
#include "engine/core/World.h"
#include "engine/input/InputScript.h"

namespace bots {

class MenuPilot {
 public:
  // Taps the button of the menu on screen, if any and if the script is idle; returns whether it
  // tapped.
  bool Tick(engine::InputScript& script);
};

}  // namespace bots
