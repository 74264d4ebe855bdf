/*
 * Lets a headless run notice a quit signal between frames, and names signals for the stop
 * messages.
 */
#include "tools/deadline/QuitOnSignal.h"

#include <signal.h>

#include <utility>

#include "bots/Autoplay.h"
#include "engine/app/QuitSignal.h"
#include "engine/core/World.h"

namespace deadline {

void QuitOnSignal(engine::World& world, bots::Autoplay& play) {
  // The init capture empties play.onFrame before the new callback is assigned; world is held by
  // reference and must outlive it.
  play.onFrame = [&world, previous = std::move(play.onFrame)] {
    if (previous) previous();
    if (engine::app::QuitSignal() != 0 && !world.IsQuitting()) world.Quit();
  };
}

std::string SignalName(int signal) {
  if (signal == SIGTERM) return "SIGTERM";
  if (signal == SIGINT) return "SIGINT";
  return "signal " + std::to_string(signal);
}

}  // namespace deadline
